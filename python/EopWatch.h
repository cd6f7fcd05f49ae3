#pragma once
// Whether the Earth orientation data the search would find (iau/EopSearch.h)
// may have changed since it was last read: asked at every call of an IAU
// conversion that names no data, so that a file `orbconv-batch eop-update`
// has just written is taken by the next call, at the cost of a look at a
// queue rather than of a file's state per place.
//
// The state of what the search reads is, for each place that names a file
// (the data folder's two files, astropy's), its path and its modification
// time, size and inode, or that there is none. That state is taken anew
// when the places change (XDG_DATA_HOME, HOME, ORBCONV_ASTROPY_EOP), when
// the kernel reports a change in a folder that holds one of the files (or in
// the folder above a data folder that does not exist yet), and once a
// second at the latest, for what no report covers: a change made on another
// machine of a network folder, a file reached through a symbolic link.
// Where the reports cannot be had (no inotify, a folder none can be watched
// in, a place that is a symbolic link) the state is taken at every call.
//
// Linux's inotify; not thread-safe: the module asks with the GIL held.

#include <cstdint>

namespace pyorbconv {

// A number that changes whenever the state above changes: the module reads
// the data again when it differs from the one it read the data at.
std::uint64_t EopGeneration();

}  // namespace pyorbconv
