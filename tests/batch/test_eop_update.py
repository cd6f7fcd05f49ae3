"""orbconv-batch eop-update against a server on the loopback, and the search
for Earth orientation data that every run without --eop makes, with
XDG_DATA_HOME pointed at a folder of the test's own. Never the network: the
files come from an HTTP server this test starts on 127.0.0.1, serving files
it makes (the IERS layouts, from the first day of each series)."""

import datetime
import functools
import http.server
import os
import socket
import subprocess
import sys
import tempfile
import threading
import unittest

BATCH = os.environ["ORBCONV_BATCH"]
EXAMPLES = os.environ["ORBCONV_EXAMPLES"]  # docs/examples: gcrs.txt, finals2000A.data

MJD_ZERO = datetime.date(1858, 11, 17)
TODAY = (datetime.date.today() - MJD_ZERO).days
C04_FIRST = 37665     # 1962-01-01
FINALS_FIRST = 41684  # 1973-01-02


def date_of(mjd):
    return MJD_ZERO + datetime.timedelta(days=mjd)


# A finals2000A line of the published file (2017-01-01), its date columns
# (1-15) replaced for each day; Bulletin B values given, flags I.
FINALS_VALUES = (" I  0.080504 0.000028  0.263145 0.000028  I 0.5912821 0.0000077  1.0342 0.0050  I     0.012"
                 "    0.119    -0.168    0.018  0.080450  0.263074  0.5912975    -0.019    -0.057")


def finals(first, last_observed, predicted_days=0):
    """finals2000A.all from `first` to `last_observed`, then predictions
    (flags P, no Bulletin B values)."""
    lines = []
    for mjd in range(first, last_observed + predicted_days + 1):
        d = date_of(mjd)
        values = FINALS_VALUES
        if mjd > last_observed:
            values = values[:1] + "P" + values[2:42] + "P" + values[43:118]
        lines.append(f"{d.year % 100:2d}{d.month:2d}{d.day:2d} {mjd:8.2f}{values}\n")
    return "".join(lines)


def c04_14(first, last):
    """python3-astropy's eopc04_IAU2000.62-now (EOP 14 C04: 16 values)."""
    head = "         EOP (IERS) 14 C04 TIME SERIES of the test\n\n      Date      MJD      x          y        UT1-UTC\n\n"
    rows = []
    for mjd in range(first, last + 1):
        d = date_of(mjd)
        rows.append(f"{d.year:4d}  {d.month:2d}  {d.day:2d}  {mjd:5d}   0.153168   0.190278  -0.0193141  -0.0001633"
                    "   0.000308  -0.000086" + "   0.000032" * 6 + "\n")
    return head + "".join(rows)


def c04(first, last):
    """eopc04.1962-now (EOP 20 C04: 21 values, the hour among them)."""
    head = "# EOP 20 C04 of the test\n#  YR  MM  DD  HH       MJD  x  y  UT1-UTC  dX  dY  xrt  yrt  LOD  and errors\n"
    rows = []
    for mjd in range(first, last + 1):
        d = date_of(mjd)
        rows.append(f"{d.year:4d}  {d.month:2d}  {d.day:2d}   0  {mjd:8.2f}   0.081000   0.262000   0.5930000"
                    "   0.000100  -0.000100   0.000000   0.000000   0.0010000" + "   0.000030" * 8 + "\n")
    return head + "".join(rows)


class Server:
    """An HTTP server on the loopback serving the files of `folder`, with
    their times as Last-Modified and answering If-Modified-Since (Python's
    file server); `requests` holds (path, status, If-Modified-Since) of each
    request."""

    def __init__(self, folder):
        self.requests = []
        handler = functools.partial(Quiet, self.requests, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Quiet(http.server.SimpleHTTPRequestHandler):
    def __init__(self, requests, *args, **kwargs):
        self.requests = requests
        super().__init__(*args, **kwargs)

    def log_request(self, code="-", size="-"):
        self.requests.append((self.path, int(code), self.headers.get("If-Modified-Since")))

    def log_message(self, *args):
        pass


def closed_port():
    """A port on the loopback that nothing listens on."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class EopUpdate(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        self.served = os.path.join(self.root, "served")
        self.data = os.path.join(self.root, "data")
        os.makedirs(self.served)
        self.folder = os.path.join(self.data, "orbconv")
        self.server = Server(self.served)
        self.env = dict(os.environ, XDG_DATA_HOME=self.data, ORBCONV_ASTROPY_EOP="", LC_ALL="C", LANGUAGE="")
        self.env.pop("ORBCONV_EOP_URL", None)

    def tearDown(self):
        self.server.close()
        self.tmp.cleanup()

    def serve(self, name, text):
        """Serves `text` as `name`, modified later than anything served
        before: HTTP's times are whole seconds, so the times are set, a
        minute apart, rather than left to the clock."""
        path = os.path.join(self.served, name)
        with open(path, "w") as f:
            f.write(text)
        self.served_time = getattr(self, "served_time", 1700000000) + 60
        os.utime(path, (self.served_time, self.served_time))

    def kept(self, name):
        with open(os.path.join(self.folder, name)) as f:
            return f.read()

    def run_batch(self, *args, env=None, stdin=None):
        return subprocess.run([BATCH, *args], capture_output=True, text=True, env=env or self.env, cwd=EXAMPLES,
                              input=stdin)

    def update(self, url=None):
        return self.run_batch("eop-update", "--url", url or self.server.url)

    def serve_current(self):
        self.finals = finals(FINALS_FIRST, TODAY - 3, predicted_days=30)
        self.c04 = c04(C04_FIRST, TODAY - 20)
        self.serve("finals2000A.all", self.finals)
        self.serve("eopc04.1962-now", self.c04)

    def test_success_replaces_both_files_whole_and_atomically(self):
        self.serve_current()
        done = self.update()
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(self.kept("finals2000A.all"), self.finals)
        self.assertEqual(self.kept("eopc04.1962-now"), self.c04)
        observed = date_of(TODAY - 3).isoformat()
        self.assertIn(f"{self.folder}/finals2000A.all: updated from {self.server.url}finals2000A.all: 1973-01-02 to "
                      f"{date_of(TODAY + 27).isoformat()}, observed to {observed}\n", done.stderr)
        # Again, with newer data: the file is a new one renamed into place
        # (another inode), and nothing else is left in the folder.
        before = os.stat(os.path.join(self.folder, "finals2000A.all")).st_ino
        self.finals = finals(FINALS_FIRST, TODAY - 2, predicted_days=30)
        self.serve("finals2000A.all", self.finals)
        done = self.update()
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(self.kept("finals2000A.all"), self.finals)
        self.assertNotEqual(os.stat(os.path.join(self.folder, "finals2000A.all")).st_ino, before)
        self.assertEqual(sorted(os.listdir(self.folder)), ["eopc04.1962-now", "finals2000A.all"])
        # ORBCONV_EOP_URL names the server when --url does not.
        env = dict(self.env, ORBCONV_EOP_URL=self.server.url)
        done = self.run_batch("eop-update", env=env)
        self.assertEqual(done.returncode, 0, done.stderr)

    def test_a_copy_as_new_as_the_servers_is_not_fetched_again(self):
        self.serve_current()
        self.assertEqual(self.update().returncode, 0)
        finals_path = os.path.join(self.folder, "finals2000A.all")
        # The copy takes the server's time, which the next update asks about.
        served = os.stat(os.path.join(self.served, "finals2000A.all")).st_mtime
        self.assertEqual(os.stat(finals_path).st_mtime, served)
        before = os.stat(finals_path)
        del self.server.requests[:]
        done = self.update()
        self.assertEqual(done.returncode, 0, done.stderr)
        observed = date_of(TODAY - 3).isoformat()
        self.assertIn(f"orbconv-batch: {finals_path}: current: {self.server.url}finals2000A.all is not newer; "
                      f"1973-01-02 to {date_of(TODAY + 27).isoformat()}, observed to {observed}\n", done.stderr)
        self.assertIn(f"{self.folder}/eopc04.1962-now: current: ", done.stderr)
        self.assertEqual([(path, status) for path, status, _ in self.server.requests],
                         [("/finals2000A.all", 304), ("/eopc04.1962-now", 304)])
        self.assertTrue(all(since is not None for _, _, since in self.server.requests))
        after = os.stat(finals_path)
        self.assertEqual((after.st_ino, after.st_mtime_ns, after.st_size),
                         (before.st_ino, before.st_mtime_ns, before.st_size))
        self.assertEqual(self.kept("finals2000A.all"), self.finals)

        # A newer copy on the server is fetched and checked as ever.
        self.finals = finals(FINALS_FIRST, TODAY - 2, predicted_days=30)
        self.serve("finals2000A.all", self.finals)
        done = self.update()
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn(f"{finals_path}: updated from ", done.stderr)
        self.assertEqual(self.kept("finals2000A.all"), self.finals)
        self.assertIn(f"{self.folder}/eopc04.1962-now: current: ", done.stderr)

        # A damaged copy, or one whose time is still to come, is fetched
        # whole, whatever its time.
        for damaged, when in (("not a finals file\n", served), (self.finals, 4102444800)):  # 2100-01-01
            with self.subTest(damaged=damaged[:8], when=when):
                with open(finals_path, "w") as f:
                    f.write(damaged)
                os.utime(finals_path, (when, when))
                del self.server.requests[:]
                done = self.update()
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertIn(f"{finals_path}: updated from ", done.stderr)
                self.assertEqual(self.server.requests[0], ("/finals2000A.all", 200, None))
                self.assertEqual(self.kept("finals2000A.all"), self.finals)

    def test_a_bad_file_is_refused_and_the_old_copy_kept(self):
        self.serve_current()
        self.assertEqual(self.update().returncode, 0)
        good_finals, good_c04 = self.finals, self.c04
        lines = good_finals.splitlines(keepends=True)
        lines[5] = lines[5].replace("0.080504", "0.08x504")
        cases = [
            ("finals2000A.all", "".join(lines), "refused: " + self.server.url + 'finals2000A.all:6: columns 19-27 '
             '(Bulletin A PM-x): not a number: "0.08x504"'),
            ("finals2000A.all", "<html>Service unavailable</html>\n", "refused: " + self.server.url +
             'finals2000A.all:1: columns 8-15 (MJD): not a number: "ervice u"'),
            ("finals2000A.all", "", "refused: " + self.server.url + "finals2000A.all: no rows of Earth orientation data"),
            ("finals2000A.all", finals(FINALS_FIRST + 3650, TODAY - 1),
             "refused: it begins on 1982-12-31, not on 1973-01-02 as the whole series does"),
            ("eopc04.1962-now", c04(C04_FIRST, TODAY - 400),
             f"refused: its observed days end on {date_of(TODAY - 400).isoformat()}, before those of the copy kept "
             f"({date_of(TODAY - 20).isoformat()})"),
        ]
        for name, text, reason in cases:
            with self.subTest(reason=reason):
                self.serve("finals2000A.all", good_finals)
                self.serve("eopc04.1962-now", good_c04)
                self.serve(name, text)
                done = self.update()
                self.assertEqual(done.returncode, 2)
                self.assertIn(reason, done.stderr)
                self.assertIn(f"; {self.folder}/{name} stays as it was\n", done.stderr)
                self.assertEqual(self.kept("finals2000A.all"), good_finals)
                self.assertEqual(self.kept("eopc04.1962-now"), good_c04)
                self.assertEqual(sorted(os.listdir(self.folder)), ["eopc04.1962-now", "finals2000A.all"])

    def test_server_down_or_missing_file_says_the_address_and_the_reason(self):
        self.serve_current()
        self.assertEqual(self.update().returncode, 0)
        down = f"http://127.0.0.1:{closed_port()}/mirror/"
        done = self.update(down)
        self.assertEqual(done.returncode, 2)
        self.assertRegex(done.stderr, f"orbconv-batch: cannot fetch {down}finals2000A.all: [^;\n]*[Cc]onnect[^;\n]*; "
                         f"{self.folder}/finals2000A.all stays as it was\n")
        self.assertIn(f"cannot fetch {down}eopc04.1962-now: ", done.stderr)
        self.assertEqual(self.kept("finals2000A.all"), self.finals)
        os.remove(os.path.join(self.served, "eopc04.1962-now"))
        done = self.update()
        self.assertEqual(done.returncode, 2)
        self.assertIn(f"{self.folder}/finals2000A.all: current: ", done.stderr)  # not served anew
        self.assertIn(f"orbconv-batch: cannot fetch {self.server.url}eopc04.1962-now: the server answered HTTP 404; "
                      f"{self.folder}/eopc04.1962-now stays as it was\n", done.stderr)
        # With no copy before, none is made.
        os.remove(os.path.join(self.folder, "eopc04.1962-now"))
        done = self.update()
        self.assertIn(f"{self.folder}/eopc04.1962-now is not made\n", done.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.folder, "eopc04.1962-now")))

    def test_a_folder_that_cannot_take_the_files(self):
        self.serve_current()
        os.makedirs(self.data)
        with open(self.folder, "w") as f:
            f.write("a file where the folder belongs\n")
        done = self.update()
        self.assertEqual(done.returncode, 2)
        self.assertRegex(done.stderr, f"^orbconv-batch: {self.folder}: cannot make the folder: [^\n]+\n$")
        os.remove(self.folder)
        os.makedirs(os.path.join(self.folder, "finals2000A.all"))  # a folder in the file's place
        done = self.update()
        self.assertEqual(done.returncode, 2)
        self.assertIn(f"{self.folder}/finals2000A.all", done.stderr)
        self.assertIn(f"orbconv-batch: {self.folder}/finals2000A.all stays as it was\n", done.stderr)
        self.assertTrue(os.path.isdir(os.path.join(self.folder, "finals2000A.all")))
        self.assertEqual(self.kept("eopc04.1962-now"), self.c04)  # the other file is updated
        self.assertEqual(sorted(os.listdir(self.folder)), ["eopc04.1962-now", "finals2000A.all"])

    def test_the_command_line_of_eop_update(self):
        for args, message in [(["--jobs", "2"], "option --jobs: eop-update takes only --url"),
                              (["file.txt"], "eop-update reads no file: 'file.txt'"),
                              (["--url="], "option --url needs a value")]:
            done = self.run_batch("eop-update", *args)
            self.assertEqual(done.returncode, 2)
            self.assertIn(message, done.stderr)
        done = self.run_batch("gcrs-to-itrs", "--url", self.server.url, "gcrs.txt")
        self.assertEqual(done.returncode, 2)
        self.assertIn("option --url: only eop-update takes it", done.stderr)
        self.assertFalse(os.path.exists(self.folder))


class Search(unittest.TestCase):
    """The order: --eop FILE, the data folder, astropy's file, zero."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.data = os.path.join(self.tmp.name, "data")
        self.folder = os.path.join(self.data, "orbconv")
        os.makedirs(self.folder)
        self.astropy = os.path.join(self.tmp.name, "eopc04_IAU2000.62-now")
        self.env = dict(os.environ, XDG_DATA_HOME=self.data, ORBCONV_ASTROPY_EOP="", LC_ALL="C", LANGUAGE="")

    def tearDown(self):
        self.tmp.cleanup()

    def convert(self, *options, env=None):
        done = subprocess.run([BATCH, "gcrs-to-itrs", *options, "gcrs.txt"], capture_output=True, text=True,
                              env=env or self.env, cwd=EXAMPLES)
        self.assertIn(done.returncode, (0, 1), done.stderr)
        return done

    def put(self, path, text):
        with open(path, "w") as f:
            f.write(text)

    def test_the_order_of_the_search(self):
        with open(os.path.join(EXAMPLES, "finals2000A.data")) as f:
            published = f.read()  # 2017-01-01 to 04, the days of gcrs.txt
        zero = self.convert("--eop", "none")
        named = self.convert("--eop", "finals2000A.data")
        self.assertEqual(named.stderr, "")

        # Nothing found: zero, with the warning and the note.
        nothing = self.convert()
        self.assertEqual(nothing.stdout, zero.stdout)
        self.assertEqual(nothing.stderr.splitlines()[0],
                         f"orbconv-batch: warning: no Earth orientation data in {self.folder} nor python3-astropy's "
                         "file; 'orbconv-batch eop-update' fetches the IERS files")
        self.assertIn("taken as zero", nothing.stderr)

        # Astropy's file serves an empty folder.
        self.put(self.astropy, c04_14(57700, 57800))
        env = dict(self.env, ORBCONV_ASTROPY_EOP=self.astropy)
        astropy = self.convert(env=env)
        self.assertTrue(astropy.stderr.startswith(f"orbconv-batch: note: no Earth orientation data in {self.folder}; "
                                                  f"python3-astropy's EOP 14 C04 file serves: {self.astropy}, "
                                                  "2016-11-08 to 2017-02-16\n"), astropy.stderr)
        self.assertNotEqual(astropy.stdout, zero.stdout)

        # The folder comes before astropy's file, and gives what --eop with
        # the same file gives.
        finals_path = os.path.join(self.folder, "finals2000A.all")
        self.put(finals_path, published)
        found = self.convert(env=env)
        self.assertEqual(found.stdout, named.stdout)
        self.assertTrue(found.stderr.startswith(f"orbconv-batch: note: Earth orientation data from {finals_path}: "
                                                "2017-01-01 to 2017-01-04, observed to 2017-01-04\n"))
        # Element sets converted on into the ITRS take the data found as rows do.
        tle = os.path.join(self.tmp.name, "vanguard.tle")
        with open(os.path.join(EXAMPLES, "sets.tle")) as f:
            self.put(tle, "".join(f.readlines()[:3]))
        sets = ["tle-to-itrs", "--from", "2017-01-02T00:00", "--to", "2017-01-02T01:00", "--step", "600", tle]
        tle_found = subprocess.run([BATCH, *sets], capture_output=True, text=True, env=env, cwd=EXAMPLES)
        tle_named = subprocess.run([BATCH, *sets, "--eop", "finals2000A.data"], capture_output=True, text=True,
                                   env=env, cwd=EXAMPLES)
        self.assertEqual((tle_found.returncode, tle_named.returncode), (0, 0), tle_found.stderr + tle_named.stderr)
        self.assertEqual(tle_found.stdout.count("\n"), 7)
        self.assertEqual(tle_found.stdout, tle_named.stdout)
        self.assertTrue(tle_found.stderr.startswith(f"orbconv-batch: note: Earth orientation data from {finals_path}"),
                        tle_found.stderr)
        # --eop FILE before everything, and --eop none: no search, no note of it.
        self.assertEqual(self.convert("--eop", "finals2000A.data", env=env).stderr, "")
        self.assertNotIn("Earth orientation data from", self.convert("--eop", "none", env=env).stderr)
        # A damaged file of the folder stops the run, naming it.
        self.put(finals_path, published.replace("0.080285", "0.08x285"))
        damaged = subprocess.run([BATCH, "gcrs-to-itrs", "gcrs.txt"], capture_output=True, text=True, env=env,
                                 cwd=EXAMPLES)
        self.assertEqual(damaged.returncode, 2)
        self.assertIn(f"cannot read the Earth orientation data: {finals_path}:2: columns 19-27", damaged.stderr)
        self.assertIn("'orbconv-batch eop-update' fetches it anew, --eop FILE names another, --eop none takes zero",
                      damaged.stderr)
        # Conversions without Earth orientation search for nothing.
        bias = subprocess.run([BATCH, "j2000-to-gcrs", "gcrs.txt"], capture_output=True, text=True, env=env,
                              cwd=EXAMPLES)
        self.assertEqual((bias.returncode, bias.stderr), (0, ""))

    def test_the_age_is_that_of_the_last_observed_day(self):
        finals_path = os.path.join(self.folder, "finals2000A.all")
        warning = "orbconv-batch: warning: the Earth orientation data was last observed on"
        for last_observed, old in [(TODAY - 2, False), (TODAY - 30, False), (TODAY - 31, True), (TODAY - 400, True)]:
            with self.subTest(age=TODAY - last_observed):
                # Only the days near the end: the search takes any part.
                self.put(finals_path, finals(last_observed - 60, last_observed, predicted_days=20))
                os.utime(finals_path)  # fetched just now: the age is not the file's time
                done = self.convert()
                said = f"{warning} {date_of(last_observed).isoformat()}, {TODAY - last_observed} days ago"
                self.assertEqual(said in done.stderr, old, done.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
