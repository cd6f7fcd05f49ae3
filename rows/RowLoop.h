#pragma once
// The one loop that converts rows: rows in, each converted and checked, rows
// out. What differs between front ends is where rows come from and how
// they read (the grammar: text lines, table cells, numpy arrays) and where
// results and faults go (the sink: text, a table, arrays); both are
// parameters.
//
// A grammar has
//   ERowRead Read(TRowInput& input, TRowFault& fault);
//     the next row: Row with `input` filled, Skip for a line that holds no
//     row (blank, a comment, a header), Fault with `fault` filled, or End;
//   std::size_t FaultColumn() const;
//     the column a conversion's failure of the row just read names.
// A sink has
//   bool Converted(const TRowResult& result, std::size_t count);
//   bool Failed(const TRowFault& fault);
//     each false to stop the loop there (a failure that ends the run, a
//     cancel, a full output).

#include "rows/Converter.h"
#include "rows/RowConversion.h"
#include "rows/RowFault.h"

#include <cstddef>
#include <utility>

namespace rows {

enum class ERowRead { Row, Skip, Fault, End };

template <class TGrammar, class TSink>
void ConvertRows(TRowConversion& conversion, TGrammar& grammar, TSink& sink) {
  TRowInput input;
  TRowResult result;
  TRowFault fault;
  while (true) {
    switch (grammar.Read(input, fault)) {
      case ERowRead::End: return;
      case ERowRead::Skip: continue;
      case ERowRead::Fault:
        if (!sink.Failed(fault)) return;
        continue;
      case ERowRead::Row: break;
    }
    std::size_t count = 0;
    if (auto failure = conversion.Convert(input, result, count)) {
      fault = TRowFault{};
      fault.column = grammar.FaultColumn();
      fault.reason = ERowReason::ConversionFailed;
      fault.failure = std::move(*failure);
      if (!sink.Failed(fault)) return;
      continue;
    }
    if (!sink.Converted(result, count)) return;
  }
}

}  // namespace rows
