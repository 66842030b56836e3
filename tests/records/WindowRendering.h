#pragma once
// Helpers for looking at the record windows: every language's texts, and
// saving a window's picture when ZORVANE_RENDER_DIR names a folder.

#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "support/ShippedLanguages.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

// The shared captions of the section "Main" that the record windows show.
inline void UseLanguageForWindows(const QString& language)
{
    LanguageFolder = ShippedLanguagesFolder + language + QLatin1Char('/');
    if (QFile::exists(LanguageFolder + QStringLiteral("Strings/Main.txt"))) {
        LoadLanguageStrings(language, QStringLiteral("Main"));
        return;
    }
    // Until the section "Main" ships, the few captions these windows borrow from it.
    const int i = static_cast<int>(ShippedLanguages.indexOf(language));
    const QStringList apply = {QStringLiteral("Apply"), QStringLiteral("Применить"), QStringLiteral("Застосувати")};
    const QStringList help = {QStringLiteral("Help"), QStringLiteral("Справка"), QStringLiteral("Довідка")};
    const QStringList close = {QStringLiteral("Close"), QStringLiteral("Закрыть"), QStringLiteral("Закрити")};
    const QStringList remove = {QStringLiteral("Delete"), QStringLiteral("Удалить"), QStringLiteral("Видалити")};
    const QStringList update = {QStringLiteral("Update"), QStringLiteral("Обновить"), QStringLiteral("Оновити")};
    const QStringList cancel = {QStringLiteral("Cancel"), QStringLiteral("Отмена"), QStringLiteral("Скасувати")};
    const QStringList kinds = {QStringLiteral("Natal Chart@Event@Election@Horary@Finding"),
                               QStringLiteral("Натальная карта@Событие@Элекция@Хорар@Поиск"),
                               QStringLiteral("Натальна карта@Подія@Елекція@Хорар@Пошук")};
    ApplyCaption = apply.value(i);
    HelpCaption = help.value(i);
    CloseCaption = close.value(i);
    DeleteCaption = remove.value(i);
    UpdateCaption = update.value(i);
    CancelCaption = cancel.value(i);
    ChartKindNames = kinds.value(i).split(QLatin1Char('@'));
    DatePatterns[4] = QStringLiteral("[dd].[mm].[yyyy]");
}

// No button or label shows less than its text needs.
inline void ExpectNothingCutOff(const QWidget& window)
{
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        // a push button needs its text and a little margin, a check box its own size
        const int needed = qobject_cast<const QPushButton*>(button)
                               ? button->fontMetrics().horizontalAdvance(button->text()) + 8
                               : button->sizeHint().width();
        EXPECT_GE(button->width(), needed) << button->text().toStdString();
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty())
            continue;
        EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
    }
}

inline void SaveWindowPicture(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("ZORVANE_RENDER_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
