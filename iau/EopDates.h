#pragma once
// The days of an Earth orientation file as its messages name them.

#include <string>

namespace iau {

// The calendar date of the day `mjd`, "2017-01-04".
std::string IsoDateOfMjd(int mjd);

// An instant outside the days firstMjd to lastMjd as an MJD of five
// decimals, rounded away from those days: a message never shows an instant
// just past the last day as that day itself.
std::string MjdOutsideText(double mjd, int firstMjd, int lastMjd);

}  // namespace iau
