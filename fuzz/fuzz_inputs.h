// What the fuzz targets read from their input: texts separated by '|', and
// the nine box texts among them in the order of the input table (Text1,
// Text2, Text10, Text3, Text4, Text5, Text6, Text7, Text8).
#pragma once

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "calculation_run.h"
#include "input_boxes.h"

namespace tavrel::fuzz {

inline void Check(bool condition) {
    if (!condition) std::abort();
}

// `count` texts; a '|' past the last one belongs to it.
inline std::vector<std::string> SplitTexts(std::string_view data, std::size_t count) {
    std::vector<std::string> texts(count);
    std::size_t at = 0;
    for (char c : data) {
        if (c == '|' && at + 1 < count) {
            ++at;
        } else {
            texts[at] += c;
        }
    }
    return texts;
}

class FuzzInputs : public RunInputs {
public:
    explicit FuzzInputs(std::string_view data) {
        const std::vector<std::string> texts = SplitTexts(data, m_texts.size());
        std::copy(texts.begin(), texts.end(), m_texts.begin());
    }
    template <typename Iterator>
    FuzzInputs(Iterator first, Iterator last) {
        std::copy(first, last, m_texts.begin());
    }
    std::string InputText(InputBox box) const override { return m_texts[IndexOf(box)]; }
    int SaveBoxState() const override { return 1; }

private:
    std::array<std::string, 9> m_texts;
};

}  // namespace tavrel::fuzz
