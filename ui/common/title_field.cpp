#include "title_field.h"

#include <QLineEdit>
#include <QValidator>

#include "shown_text.h"

namespace tavrel::ui {
namespace {

// Every text is acceptable once its hidden characters are gone: a paste
// keeps the rest of what it brought instead of being refused whole.
class HiddenCharacterFilter : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override {
        const int cursor = position;
        qsizetype kept = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            // Every hidden character lies in the basic plane: a surrogate is none.
            if (IsHiddenCharacter(char32_t(input[i].unicode()))) {
                if (i < cursor) --position;
                continue;
            }
            input[kept++] = input[i];
        }
        input.truncate(kept);
        return Acceptable;
    }
};

}  // namespace

void LimitToTitleField(QLineEdit& box) {
    box.setMaxLength(static_cast<int>(kLongestTitleField));
    box.setValidator(new HiddenCharacterFilter(&box));
}

}  // namespace tavrel::ui
