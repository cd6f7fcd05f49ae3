/* The ask-to-j2000 conversion written directly with ERFA, for comparison
 * with orbconv-batch: reads "date X Y Z Vx Vy Vz" rows (km, m/s), forms the
 * IAU 1976/1980 precession-nutation matrix of 0h UT of each date with
 * eraPnm80 (reused while the date repeats), turns position and velocity back
 * to J2000 with eraTrxp and writes them with %.17g.
 *
 *   erfa_ask_to_j2000 < rows.txt > out.txt
 */
#include <erfa.h>
#include <stdio.h>
#include <string.h>

int main(void) {
  static char line[4096];
  static char out[1 << 16];
  int lastY = 0, lastM = 0, lastD = 0;
  double pn[3][3];
  setvbuf(stdout, out, _IOFBF, sizeof out);
  while (fgets(line, sizeof line, stdin)) {
    int y, m, d, hh, mm;
    double ss, r[3], v[3], rj[3], vj[3];
    if (sscanf(line, "%d-%d-%dT%d:%d:%lf %lf %lf %lf %lf %lf %lf", &y, &m, &d, &hh, &mm, &ss, &r[0], &r[1], &r[2],
               &v[0], &v[1], &v[2]) != 12) {
      fprintf(stderr, "bad row: %s", line);
      return 1;
    }
    if (y != lastY || m != lastM || d != lastD) {
      double djm0, djm;
      if (eraCal2jd(y, m, d, &djm0, &djm) != 0) {
        fprintf(stderr, "bad date: %s", line);
        return 1;
      }
      eraPnm80(djm0, djm, pn);
      lastY = y, lastM = m, lastD = d;
    }
    for (int k = 0; k < 3; ++k) r[k] *= 1000.0;
    eraTrxp(pn, r, rj);
    eraTrxp(pn, v, vj);
    printf("%.*s %.17g %.17g %.17g %.17g %.17g %.17g\n", (int)strcspn(line, " "), line, rj[0] * 0.001, rj[1] * 0.001,
           rj[2] * 0.001, vj[0], vj[1], vj[2]);
  }
  return 0;
}
