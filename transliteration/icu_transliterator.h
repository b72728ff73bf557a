#ifndef QUENLO_TRANSLITERATION_ICU_TRANSLITERATOR_H_
#define QUENLO_TRANSLITERATION_ICU_TRANSLITERATOR_H_

#include <memory>

#include "engine/ascii_transliterator.h"

namespace quenlo {

// ASCII letters by ICU: any script to Latin, then Latin to ASCII ("Москва"
// becomes "Moskva", "Straße" "Strasse").
[[nodiscard]] std::unique_ptr<AsciiTransliterator> MakeIcuTransliterator();

}  // namespace quenlo

#endif  // QUENLO_TRANSLITERATION_ICU_TRANSLITERATOR_H_
