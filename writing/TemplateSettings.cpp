#include "writing/TemplateSettings.h"

#include "model/DayCopy.h"
#include "model/DiaryReader.h"
#include "utils/mwSettings.h"
#include "writing/DayBytes.h"

#include <QBuffer>
#include <QByteArray>

namespace maplewick {

namespace {

const QString kGroup = QStringLiteral("DayTemplates");
const QString kApplyValue = QStringLiteral("ApplyToNewDays");

QString slotValue(int aSlot) {
    return QStringLiteral("Template") + QString::number(aSlot);
}

// The one day of a template's bytes; false when they are not such a diary.
bool readDay(QByteArray aBytes, TDay &aDay) {
    QBuffer buffer(&aBytes);
    buffer.open(QIODevice::ReadOnly);
    TDiary diary;
    if (!ReadDiary(buffer, diary) || diary.fDB.size() != 1)
        return false;
    aDay = CopyOfDay(*diary.fDB.front());
    return true;
}

} // namespace

TDayTemplates ReadDayTemplates(const QString &aKey, QString *aProblem) {
    TDayTemplates templates;
    const auto settings = OpenSettingsKey(aKey);
    if (!settings)
        return templates;
    settings->beginGroup(kGroup);
    templates.fApplyToNewDays = settings->value(kApplyValue, false).toBool();
    for (int slot = 0; slot < TDayTemplates::kSlots; ++slot) {
        const QVariant value = settings->value(slotValue(slot));
        if (!value.isValid())
            continue;
        if (!readDay(value.toByteArray(), templates.Slot(slot))) {
            templates.Slot(slot) = TDay(0.0);
            // Kept aside, so storing the templates again does not lose them.
            settings->setValue(slotValue(slot) + QStringLiteral("Unreadable"), value);
            if (aProblem)
                *aProblem = QStringLiteral("The day template \"%1\" could not be read and is not used.")
                                .arg(TemplateSlotName(slot));
        }
    }
    return templates;
}

bool StoreDayTemplates(const QString &aKey, const TDayTemplates &aTemplates) {
    const auto settings = OpenSettingsKey(aKey);
    if (!settings)
        return false;
    settings->beginGroup(kGroup);
    settings->setValue(kApplyValue, aTemplates.fApplyToNewDays);
    for (int slot = 0; slot < TDayTemplates::kSlots; ++slot)
        settings->setValue(slotValue(slot), DayBytes(aTemplates.Slot(slot)));
    settings->endGroup();
    settings->sync();
    return settings->status() == QSettings::NoError;
}

} // namespace maplewick
