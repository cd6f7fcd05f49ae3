// The orbit panel: state vector to elements (Transfer1Btn), elements to
// state vector (Transfer2Btn), the inactive elements alone (BtnOrbRun), and
// the three input-mode pairs of check boxes.
//
// Fields are read and written in a fixed order, each through ReadField and
// WriteField, so that a fault stops the handler with exactly the fields
// written before it changed.

#include "app/FieldAccess.h"
#include "app/MainWindow.h"
#include "conversions/OrbitPanel.h"

#include <QCheckBox>

#include <initializer_list>

void TForm1::ConnectOrbitHandlers() {
  OnClick(Transfer1Btn, &TForm1::Transfer1BtnClick);
  OnClick(Transfer2Btn, &TForm1::Transfer2BtnClick);
  OnClick(BtnOrbRun, &TForm1::BtnOrbRunClick);
  // toggled, not clicked: a box set from code (the autosave load) must run
  // its handler exactly as a click does, and only when its state changes.
  OnToggle(Check1, &TForm1::Check1Click);
  OnToggle(Check2, &TForm1::Check2Click);
  OnToggle(Check3, &TForm1::Check3Click);
  OnToggle(Check4, &TForm1::Check4Click);
  OnToggle(Check5, &TForm1::Check5Click);
  OnToggle(Check6, &TForm1::Check6Click);
}

void TForm1::Transfer1BtnClick(QObject* /*Sender*/) {
  const double Rz = ReadField(FEdit_Rz);
  const conversions::TScreenState absolute = ReadScreenState(FieldsOf(*this, kAbsoluteVector));

  // Every field is written only after the conversion has succeeded.
  const conversions::TScreenElements el = conversions::StateToElements(absolute, Rz);
  WriteField(FEdit_A, el.A);
  WriteField(FEdit_e, el.e);
  WriteField(FEdit_i, el.i);
  WriteField(FEdit_omega, el.omega);
  WriteField(FEdit_niu, el.niu);
  WriteField(FEdit_Eniu, el.Eniu);
  WriteField(FEdit_w, el.w);
  WriteField(FEdit_u, el.u);
  WriteField(FEdit_Ha, el.Ha);
  WriteField(FEdit_Hp, el.Hp);
}

// Pair after pair, each derived field written before the next pair is read,
// so that a fault in a later pair leaves the earlier ones written.
conversions::TCompletedElements TForm1::CompleteElements() {
  const double Rz = ReadField(FEdit_Rz);

  conversions::TSizeAndShape size;
  if (Check1->isChecked()) {
    const double A = ReadField(FEdit_A);
    const double e = ReadField(FEdit_e);
    size = conversions::SizeFromAxis(A, e, Rz);
    WriteField(FEdit_Hp, size.Hp);
    WriteField(FEdit_Ha, size.Ha);
  } else {
    const double Hp = ReadField(FEdit_Hp);
    const double Ha = ReadField(FEdit_Ha);
    size = conversions::SizeFromHeights(Ha, Hp, Rz);
    WriteField(FEdit_A, size.A);
    WriteField(FEdit_e, size.e);
  }

  conversions::TAnomalies anomalies;
  if (Check3->isChecked()) {
    anomalies = conversions::AnomaliesFromTrue(ReadField(FEdit_niu), size.e);
    WriteField(FEdit_Eniu, anomalies.Eniu);
  } else {
    anomalies = conversions::AnomaliesFromEccentric(ReadField(FEdit_Eniu), size.e);
    WriteField(FEdit_niu, anomalies.niu);
  }

  // With the true anomaly typed or just derived.
  conversions::TAnglesFromNode angles;
  if (Check5->isChecked()) {
    angles = conversions::AnglesFromPerigee(ReadField(FEdit_w), anomalies.niu);
    WriteField(FEdit_u, angles.u);
  } else {
    angles = conversions::AnglesFromLatitude(ReadField(FEdit_u), anomalies.niu);
    WriteField(FEdit_w, angles.w);
  }
  return {size.A, size.e, size.Ha, size.Hp, anomalies.niu, anomalies.Eniu, angles.w, angles.u};
}

void TForm1::Transfer2BtnClick(QObject* /*Sender*/) {
  const double i = ReadField(FEdit_i);
  const conversions::TCompletedElements completed = CompleteElements();
  const double omega = ReadField(FEdit_omega);
  WriteScreenState(FieldsOf(*this, kAbsoluteVector), conversions::ElementsToState(completed, i, omega));
}

void TForm1::BtnOrbRunClick(QObject* /*Sender*/) { CompleteElements(); }

namespace {

// The rule of every input-mode pair, for box `x` whose partner is `y`: the
// pair is kept opposite and only the fields of the checked box are enabled.
// Setting `y` runs y's own handler first (toggled fires on a change); that
// one finds `x` already opposite, sets nothing, and applies the same enabled
// states, so the pair ends consistent whichever box was set.
void ApplyPairRule(QCheckBox* x, QCheckBox* y, std::initializer_list<TFEdit*> xFields,
                   std::initializer_list<TFEdit*> yFields) {
  const bool xChecked = x->isChecked();
  y->setChecked(!xChecked);
  for (TFEdit* field : xFields) field->setEnabled(xChecked);
  for (TFEdit* field : yFields) field->setEnabled(!xChecked);
}

}  // namespace

void TForm1::Check1Click(QObject* /*Sender*/) {
  ApplyPairRule(Check1, Check2, {FEdit_A, FEdit_e}, {FEdit_Ha, FEdit_Hp});
}
void TForm1::Check2Click(QObject* /*Sender*/) {
  ApplyPairRule(Check2, Check1, {FEdit_Ha, FEdit_Hp}, {FEdit_A, FEdit_e});
}
void TForm1::Check3Click(QObject* /*Sender*/) { ApplyPairRule(Check3, Check4, {FEdit_niu}, {FEdit_Eniu}); }
void TForm1::Check4Click(QObject* /*Sender*/) { ApplyPairRule(Check4, Check3, {FEdit_Eniu}, {FEdit_niu}); }
void TForm1::Check5Click(QObject* /*Sender*/) { ApplyPairRule(Check5, Check6, {FEdit_w}, {FEdit_u}); }
void TForm1::Check6Click(QObject* /*Sender*/) { ApplyPairRule(Check6, Check5, {FEdit_u}, {FEdit_w}); }
