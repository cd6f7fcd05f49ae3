#pragma once
// How handlers read and write the numeric fields.
//
// No handler writes an infinity or a NaN into a field, except the NaN of a
// domain error that was reported to the user during the same handler: where
// one would arise the handler stops with the matching floating-point fault
// (overflow for an infinity, invalid operation for a NaN), and the fields it
// wrote before keep their values. A typed value beyond the double range
// stops the handler as an overflow when it is read.
//
// The group readers and writers take the fields one at a time in the
// group's order, so a fault leaves exactly the earlier ones written.

#include "app/FieldGroups.h"
#include "conversions/ScreenState.h"
#include "matem/Sidereal.h"

class TFEdit;

// The field's value; an infinite one raises the overflow fault.
double ReadField(TFEdit* field);

// A state vector from its six fields, in screen units. A position that would
// leave the double range in metres (a typed value near its top) raises the
// overflow fault as it is read, naming its field, before the next field is
// read.
conversions::TScreenState ReadScreenState(const TVectorFields& fields);

// Shows a state vector in its six fields, in field order.
void WriteScreenState(const TVectorFields& fields, const conversions::TScreenState& state);

// Shows `value` in the field, after the check above.
void WriteField(TFEdit* field, double value);

// The pieces of the sidereal angle in the four hidden fields: S, 0 for the
// equation of the equinoxes (none is applied), S0, F.
void WriteSiderealPieces(const TFields<4>& fields, const matem::TSiderealAngle& angle);
