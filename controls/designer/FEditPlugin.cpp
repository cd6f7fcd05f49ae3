#include "controls/designer/FEditPlugin.h"

#include "controls/FEdit.h"

TFEditPlugin::TFEditPlugin(QObject* parent) : QObject(parent) {}

QString TFEditPlugin::name() const { return QString::fromLatin1(Register().class_name); }
QString TFEditPlugin::group() const { return QString::fromLatin1(Register().page); }
QString TFEditPlugin::toolTip() const { return QStringLiteral("Числовое поле"); }
QString TFEditPlugin::whatsThis() const { return toolTip(); }
QString TFEditPlugin::includeFile() const { return QString::fromLatin1(Register().include_file); }
QIcon TFEditPlugin::icon() const { return {}; }
bool TFEditPlugin::isContainer() const { return false; }
QWidget* TFEditPlugin::createWidget(QWidget* parent) { return new TFEdit(parent); }

QString TFEditPlugin::domXml() const {
  return QStringLiteral("<ui language=\"c++\"><widget class=\"TFEdit\" name=\"FEdit\">"
                        "<property name=\"TextDeg\"><double>1</double></property>"
                        "</widget></ui>");
}
