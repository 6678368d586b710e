#include "progress/cenovka.h"

#include <charconv>

#include "platform/scene/entity.h"
#include "platform/ui/text.h"

namespace kes {

std::optional<int> Cenovka::CenaZTextu(std::string_view text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    int value = 0;
    auto [at, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || at == begin) return std::nullopt;
    return value;
}

void Cenovka::Aktualizace() {
    Text* label = GetEntity().GetComponent<Text>();
    if (!label) return;
    const std::optional<int> cena = CenaZTextu(label->String());
    const bool zaplati = !cena || Get(GetStore(), zustatek) >= *cena;
    const Color want = zaplati ? barva : odmitnuta;
    if (label->GetColor() != want) label->SetColor(want);
    // Struck out as well: a refused price is told from an affordable one by its shape too, for
    // the eyes that do not tell the two colours apart.
    if (label->Strike() == zaplati) label->Strike(!zaplati);
}

}  // namespace kes
