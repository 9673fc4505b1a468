#include "ClassicDayControls.h"

#include "mwNumberTexts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace maplewick::classic {
namespace {

template <class Control> Control *as(QWidget *aControl) {
    return static_cast<Control *>(aControl);
}

// The control kind that shows a field of the given member type.
template <class Value> struct ControlOf;
template <> struct ControlOf<QString> { using type = QPlainTextEdit; };
template <> struct ControlOf<double> { using type = QLineEdit; };
template <> struct ControlOf<qint32> { using type = QLineEdit; };
template <> struct ControlOf<bool> { using type = QCheckBox; };

void showValue(QPlainTextEdit *aEdit, const QString &aValue) {
    aEdit->setPlainText(aValue);
}
void showValue(QLineEdit *aEdit, double aValue) {
    aEdit->setText(FloatToStr(aValue));
}
void showValue(QLineEdit *aEdit, qint32 aValue) {
    aEdit->setText(IntToStr(aValue));
}
void showValue(QCheckBox *aBox, bool aValue) {
    aBox->setChecked(aValue);
}

QString shownValue(const QPlainTextEdit *aEdit, const QString &) {
    return aEdit->toPlainText();
}
double shownValue(const QLineEdit *aEdit, double) {
    return StrToFloat(aEdit->text());
}
qint32 shownValue(const QLineEdit *aEdit, qint32) {
    return StrToInt(aEdit->text());
}
bool shownValue(const QCheckBox *aBox, bool) {
    return aBox->isChecked();
}

} // namespace

TDayControls::TDayControls(const QWidget &aRoot) {
    for (const auto &field : ClassicDayFields()) {
        auto *control = aRoot.findChild<QWidget *>(QString::fromLatin1(field.control));
        const bool rightKind = std::visit(
            [control](auto member) {
                using Value = std::remove_cvref_t<decltype(std::declval<TDay>().*member)>;
                return qobject_cast<typename ControlOf<Value>::type *>(control) != nullptr;
            },
            field.member);
        if (!rightKind)
            throw std::logic_error(std::string("The window has no fitting control ") + field.control);
        fBindings.push_back({&field, control});
    }
}

void TDayControls::show(const TDay &aDay) const {
    for (const auto &[field, control] : fBindings) {
        std::visit(
            [&, control = control](auto member) {
                using Value = std::remove_cvref_t<decltype(aDay.*member)>;
                showValue(as<typename ControlOf<Value>::type>(control), aDay.*member);
            },
            field->member);
    }
}

void TDayControls::take(TDay &aDay) const {
    for (const auto &[field, control] : fBindings) {
        std::visit(
            [&, control = control](auto member) {
                using Value = std::remove_cvref_t<decltype(aDay.*member)>;
                aDay.*member = shownValue(as<typename ControlOf<Value>::type>(control), aDay.*member);
            },
            field->member);
    }
}

bool TDayControls::differs(const TDay &aDay) const {
    for (const auto &[field, control] : fBindings) {
        // A stored NaN never equals what an edit reads back, so it always differs.
        const bool different = std::visit(
            [&, control = control](auto member) {
                using Value = std::remove_cvref_t<decltype(aDay.*member)>;
                return shownValue(as<typename ControlOf<Value>::type>(control), aDay.*member) != aDay.*member;
            },
            field->member);
        if (different)
            return true;
    }
    return false;
}

} // namespace maplewick::classic
