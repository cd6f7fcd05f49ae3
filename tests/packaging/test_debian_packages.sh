#!/usr/bin/env bash
# The Debian packages as a user installs them: built by CPack from a build
# of their own (prefix /usr, no tests, no benchmarks), checked by lintian
# (no error), installed by dpkg --root into an empty root, and run from
# there: both programs' --version (the window on the offscreen platform),
# a conversion by orbconv-batch in Russian, its bash completion, the Python
# module under Debian's python3; the packages' files against what the
# README promises; every version against the project's.
#
# Usage: test_debian_packages.sh SOURCE_DIR PROJECT_VERSION
set -euo pipefail
source_dir=$1
version=$2
work=$(mktemp -d /tmp/orbconv-deb.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

# Debian's compiler and linker flags, hardening included (dpkg-buildflags).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
CFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
cmake -S "$source_dir" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DORBCONV_BUILD_TESTS=OFF -DORBCONV_BUILD_BENCH=OFF > "$work/configure.log" || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" -j4 > "$work/build.log" || { tail -50 "$work/build.log"; exit 1; }
(cd "$work/build" && cpack -G DEB) > "$work/cpack.log" || { cat "$work/cpack.log"; exit 1; }
architecture=$(dpkg --print-architecture)
programs=$work/build/orbconv_${version}_${architecture}.deb
module=$work/build/python3-orbconv_${version}_${architecture}.deb
[ -f "$programs" ] && [ -f "$module" ] || fail "packages not made: $(ls "$work/build"/*.deb)"

# lintian: errors fail the test; warnings and notes are shown.
lintian --info --tag-display-limit 0 "$programs" "$module" | tee "$work/lintian.log" || true
! grep -q '^E:' "$work/lintian.log" || fail "lintian reports errors"

for deb in "$programs" "$module"; do
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$deb: version $(dpkg-deb -f "$deb" Version)"
done
# Dependencies read from the linked libraries (dpkg-shlibdeps), and python3's.
dpkg-deb -f "$programs" Depends | grep -q 'libqt6widgets6' || fail "orbconv: no dependency on Qt's widgets"
dpkg-deb -f "$module" Depends | grep -q 'python3-numpy' || fail "python3-orbconv: no dependency on numpy"

# The packages' files, both ways, against the README's list of what each
# holds (the module's name with the ABI of the python3 it is built for).
/usr/bin/python3 "$source_dir/tests/packaging/readme_contents.py" "$source_dir/README.md" \
  orbconv="$programs" python3-orbconv="$module" || fail "the packages differ from the README's list"

# Installed into a root of its own: dpkg keeps its database there too.
root=$work/root
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-not-root --force-script-chrootless --log=/dev/null \
  --instdir="$root" --admindir="$root/var/lib/dpkg" -i "$programs" "$module" > "$work/dpkg.log" ||
  { cat "$work/dpkg.log"; exit 1; }
dpkg --admindir="$root/var/lib/dpkg" -l orbconv python3-orbconv | grep -q "^ii  python3-orbconv " ||
  fail "python3-orbconv not installed in the root"

out=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/orbconv" --version)
[ "$out" = "orbconv $version" ] || fail "orbconv --version: $out"
out=$("$root/usr/bin/orbconv-batch" --version | head -n 1)
[ "$out" = "orbconv-batch $version" ] || fail "orbconv-batch --version: $out"
# The window starts from the root and runs until it is closed.
(cd "$work" && QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/orbconv") && fail "the window did not stay open" ||
  [ $? -eq 124 ] || fail "the window did not start"
out=$(echo "6778.137 0.001 51.6 30 10 45" | "$root/usr/bin/orbconv-batch" elements-to-state |
      sed 's/^/2000-12-19 /' | "$root/usr/bin/orbconv-batch" ask-to-gvsk --earth-radius 6371 --decimals window)
[ "${out##* }" = "400.4616" ] || fail "orbconv-batch from the root: $out"
# Its Russian messages, from the catalogue the package installed beside it
# (the locale compiled into a scratch folder when the system has none).
mkdir -p "$work/locales"
if localedef -i ru_RU -f UTF-8 "$work/locales/ru_RU.UTF-8" > /dev/null 2>&1; then
  out=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LOCPATH="$work/locales" LANG=ru_RU.UTF-8 \
        "$root/usr/bin/orbconv-batch" ask-to-moon 2>&1) && fail "ask-to-moon accepted"
  [ "${out%%$'\n'*}" = "orbconv-batch: неизвестный перевод 'ask-to-moon'" ] || fail "not in Russian: $out"
else
  echo "no Russian locale sources: the Russian messages are not checked"
fi

# bash completion: the table's conversions and the options' values.
completion=$(PATH="$root/usr/bin:$PATH" bash -c '
  source "$1/usr/share/bash-completion/completions/orbconv-batch"
  c() { COMP_WORDS=("$@"); COMP_CWORD=$(( $# - 1 )); COMPREPLY=(); _orbconv_batch; echo "${COMPREPLY[*]}"; }
  c orbconv-batch ""; c orbconv-batch ask-to-g; c orbconv-batch ask-to-gvsk --size ""; c orbconv-batch ask-to-gvsk --ea
  c orbconv-batch convert-odm --to-time-system ""; c orbconv-batch convert-odm --to-frame ""
  c orbconv-batch convert-odm --to-frame IT; c orbconv-batch ask-to-gvsk --decimals ""
' _ "$root")
mapfile -t lines <<<"$completion"
[ "${lines[1]}" = "ask-to-gvsk ask-to-gisk" ] || fail "completion of ask-to-g: ${lines[1]}"
[ "${lines[2]}" = "axis heights" ] || fail "completion of --size: ${lines[2]}"
[ "${lines[3]}" = "--earth-radius" ] || fail "completion of --ea: ${lines[3]}"
# Values named in upper case: the time systems, the frames the description
# lists; a number's N among words is not offered.
[ "${lines[4]}" = "UTC TAI TT GPS UT1" ] || fail "completion of --to-time-system: ${lines[4]}"
[ "${lines[5]}" = "EME2000 GCRF ICRF ITRF2000 ITRF-93 ITRF-97 ITRF2005 ITRF2008 ITRF2014 ITRF2020 TEME TOD MOD" ] ||
  fail "completion of --to-frame: ${lines[5]}"
[ "${lines[6]}" = "ITRF2000 ITRF-93 ITRF-97 ITRF2005 ITRF2008 ITRF2014 ITRF2020" ] ||
  fail "completion of --to-frame IT: ${lines[6]}"
[ "${lines[7]}" = "window shortest" ] || fail "completion of --decimals: ${lines[7]}"

# The module under Debian's python3, from the root; its conversions against
# the completion's: both from the one table.
check=$(cd "$work" && PYTHONPATH="$root/usr/lib/python3/dist-packages" PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -c '
import orbconv, orbconv._core as core, sys
assert orbconv.__file__.startswith(sys.argv[1]), orbconv.__file__
print(orbconv.__version__)
print(" ".join(c[0] for c in core.conversions()))
' "$root")
mapfile -t got <<<"$check"
[ "${got[0]}" = "$version" ] || fail "orbconv.__version__ from the root: ${got[0]}"
# The completion offers the commands besides the conversions.
[ "${got[1]} convert-odm eop-update" = "${lines[0]}" ] ||
  fail "completion's conversions: ${lines[0]}; the table's: ${got[1]} and the commands convert-odm eop-update"
echo "Debian packages: built, lint-free of errors, installed and run"
