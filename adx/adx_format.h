#ifndef QUENLO_ADX_ADX_FORMAT_H_
#define QUENLO_ADX_ADX_FORMAT_H_

#include <memory>

#include "engine/record_format.h"

namespace quenlo {

// ADX, ADIF's XML form, written with TinyXML-2's printer: a HEADER with
// ADIF_VER, PROGRAMID, PROGRAMVERSION and CREATED_TIMESTAMP, then one RECORD
// element to a line, each field an element named as its ADIF field. It keeps
// the log's letters in NAME_INTL, QTH_INTL and COMMENT_INTL.
[[nodiscard]] std::unique_ptr<RecordFormat> MakeAdxFormat();

}  // namespace quenlo

#endif  // QUENLO_ADX_ADX_FORMAT_H_
