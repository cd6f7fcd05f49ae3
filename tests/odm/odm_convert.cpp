// Reads an orbit data message and writes it in the form asked for: the
// fixtures' XML forms were first made with it, then read through and
// checked against the standard's XML layout; `ndm` reads every message of a
// combined message and writes them back as one.
// Usage: odm_convert kvn|xml|ndm FILE
#include "odm/OdmError.h"
#include "odm/OdmReader.h"
#include "odm/OdmWriter.h"

#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: odm_convert kvn|xml|ndm FILE\n";
    return 2;
  }
  try {
    if (std::string_view(argv[1]) == "ndm") {
      std::cout << odm::WriteNdm(odm::ReadMessagesFile(argv[2]));
      return 0;
    }
    const odm::TMessage m = odm::ReadMessageFile(argv[2]);
    std::cout << (std::string_view(argv[1]) == "xml" ? odm::WriteXml(m) : odm::WriteKvn(m));
  } catch (const odm::TOdmError& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
}
