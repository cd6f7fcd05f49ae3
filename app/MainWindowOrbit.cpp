// The orbit panel: state vector to elements (Transfer1Btn), elements to
// state vector (Transfer2Btn), the inactive elements alone (BtnOrbRun), and
// the three input-mode pairs of check boxes.
//
// Fields are read and written in a fixed order, each through ReadField and
// WriteField, so that a fault stops the handler with exactly the fields
// written before it changed.

#include "app/FieldAccess.h"
#include "app/MainWindow.h"
#include "matem/Constants.h"
#include "matem/Kepler.h"
#include "matem/KeplerInputModes.h"
#include "platform/Application.h"

#include <QCheckBox>

#include <initializer_list>

using matem::kKmPerMetre;
using matem::kMetresPerKm;
using matem::kRadPerDeg;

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
  const matem::TStateVector s = ReadState(FieldsOf(*this, kAbsoluteVector));

  // Every field is written only after the conversion has succeeded.
  const matem::TOrbitElements el = matem::StateToElements(s.r, s.v);

  // Angles go to degrees by dividing by the degree constant, as this button
  // always has; the other buttons multiply by degrees per radian.
  WriteField(FEdit_A, el.A * kKmPerMetre);
  WriteField(FEdit_e, el.e);
  WriteField(FEdit_i, el.i / kRadPerDeg);
  WriteField(FEdit_omega, el.omega / kRadPerDeg);
  WriteField(FEdit_niu, el.niu / kRadPerDeg);
  WriteField(FEdit_Eniu, el.Eniu / kRadPerDeg);
  WriteField(FEdit_w, el.w / kRadPerDeg);
  WriteField(FEdit_u, el.u / kRadPerDeg);
  WriteField(FEdit_Ha, el.Ra * kKmPerMetre - Rz);
  WriteField(FEdit_Hp, el.Rp * kKmPerMetre - Rz);
}

TForm1::TCompletedElements TForm1::CompleteElements() {
  TCompletedElements done;
  const double Rz = ReadField(FEdit_Rz);

  // Size and shape.
  if (Check1->isChecked()) {
    done.A = ReadField(FEdit_A);
    done.e = ReadField(FEdit_e);
    const matem::TApsides apsides = matem::ApsidesFromAxis(done.A, done.e);
    WriteField(FEdit_Hp, apsides.Rp - Rz);
    WriteField(FEdit_Ha, apsides.Ra - Rz);
  } else {
    const double Rp = ReadField(FEdit_Hp) + Rz;
    const double Ra = ReadField(FEdit_Ha) + Rz;
    const matem::TAxisAndEccentricity shape = matem::AxisFromApsides(Rp, Ra);
    done.A = shape.A;
    done.e = shape.e;
    WriteField(FEdit_A, done.A);
    WriteField(FEdit_e, done.e);
  }

  // Anomaly.
  if (Check3->isChecked()) {
    done.niu = ReadField(FEdit_niu);
    done.Eniu = matem::EccentricAnomalyDeg(done.niu, done.e);
    WriteField(FEdit_Eniu, done.Eniu);
  } else {
    done.Eniu = ReadField(FEdit_Eniu);
    done.niu = matem::TrueAnomalyDeg(done.Eniu, done.e);
    WriteField(FEdit_niu, done.niu);
  }

  // Angle from the node, with the true anomaly typed or just derived. The
  // sum or difference is not brought into a range.
  if (Check5->isChecked()) {
    done.w = ReadField(FEdit_w);
    done.u = done.w + done.niu;
    WriteField(FEdit_u, done.u);
  } else {
    done.u = ReadField(FEdit_u);
    done.w = done.u - done.niu;
    WriteField(FEdit_w, done.w);
  }
  return done;
}

void TForm1::Transfer2BtnClick(QObject* /*Sender*/) {
  const double i = ReadField(FEdit_i) * kRadPerDeg;
  const TCompletedElements done = CompleteElements();

  matem::TOrbitElements el;
  el.A = done.A * kMetresPerKm;
  el.e = done.e;
  el.i = i;
  el.niu = done.niu * kRadPerDeg;
  el.Eniu = done.Eniu * kRadPerDeg;
  el.u = done.u * kRadPerDeg;
  el.w = done.w * kRadPerDeg;
  el.omega = ReadField(FEdit_omega) * kRadPerDeg;

  WriteState(FieldsOf(*this, kAbsoluteVector), matem::ElementsToState(el));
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
