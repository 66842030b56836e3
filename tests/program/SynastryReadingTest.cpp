// A synastry read as an astrologer reads it, in each language: a contact
// between a man's and a woman's charts is explained from the love and marriage
// texts, the same contact between business partners from the business texts,
// and the synastry report holds the pair's readings. With ZORVANE_RENDER_DIR
// set the meaning windows and the reports are kept there for a look by eye.
#include "ProgramFixture.h"
#include "foundation/StartupState.h"
#include "interpretation/Unit16Interpretation.h"
#include "interpretation/Unit8Meaning.h"
#include "mainwindow/MainGlobals.h"
#include "support/MenuItems.h"
#include "support/ModalWindows.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

void KeepReport(const QString& path, const QString& name)
{
    const QString folder = qEnvironmentVariable("ZORVANE_RENDER_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString copy = QDir(folder).filePath(name + QStringLiteral(".html"));
    QFile::remove(copy);
    QFile::copy(path, copy);
}

// The first sentence of section Key of a shipped report file, read straight
// from the file: the title line, then the text up to its first full stop.
QString FirstSentenceOf(const QString& language, const QString& file, const QString& key)
{
    QFile text(DataFolder + QStringLiteral("Languages/") + language + QStringLiteral("/Report/") + file);
    if (!text.open(QIODevice::ReadOnly))
        return QString();
    const QStringList lines = QString::fromUtf8(text.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    const int title = lines.indexOf(QRegularExpression(QStringLiteral("^\\[") + QRegularExpression::escape(key) +
                                                       QStringLiteral("\\].*")));
    if (title < 0 || title + 1 >= lines.size())
        return QString();
    const QString body = lines[title + 1];
    return body.left(body.indexOf(QLatin1Char('.')) + 1);
}

class SynastryReadingTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Language = QString::fromLatin1(GetParam());
        StartProgram(Language, 0, QRect(0, 0, 1920, 1080));
        // The woman's chart first, the man's second.
        Form->ApplyUserDataString(NatalRecord);
        Form->ApplyDataStr2(PartnerRecord, QLatin1Char('Y'));
        QCoreApplication::processEvents();
    }

    // Relationship item Index chosen in the main window's relationship box,
    // as a user picks it.
    void ChooseRelationship(int index)
    {
        Form->ComboBox3->setCurrentIndex(index);
        emit Form->ComboBox3->activated(index);
        QCoreApplication::processEvents();
    }

    // The meaning of her Sun square his Moon, with the relationship item
    // Relationship chosen in the main window.
    QString MeaningShown(int relationship, const QString& pictureName)
    {
        ChooseRelationship(relationship);
        TForm8* meaning = MeaningWindow();
        meaning->OpenMeaning(QStringLiteral("aY0109002a 3600"), false);
        QCoreApplication::processEvents();
        KeepPicture(meaning, pictureName + QLatin1Char('-') + Language);
        const QString shown = meaning->RichEdit1->toPlainText();
        meaning->close();
        return shown;
    }

    // The synastry report written from the Interpretation window, which is
    // modal: the window is kept as a picture, its Write button pressed, and
    // the window closed.
    QString ReportWritten(int relationship, const QString& name)
    {
        ChooseRelationship(relationship);
        QAction* interpretation = FindMenuBarItem(Form->menuBar(), QStringLiteral("MenuInterpretation"));
        if (interpretation == nullptr || !interpretation->isEnabled())
            return QString();
        QString path;
        WhileClosingModals([interpretation] { interpretation->trigger(); },
                           [&](QWidget* window) {
                               if (window != Form16 || !path.isEmpty())
                                   return;
                               KeepPicture(window, QStringLiteral("interpretation-window-") + Language);
                               Form16->Button1->click();
                               path = Form16->LastReportPath;
                           });
        QFile report(path);
        if (path.isEmpty() || !report.open(QIODevice::ReadOnly))
            return QString();
        KeepReport(path, name + QLatin1Char('-') + Language);
        return QString::fromUtf8(report.readAll());
    }

    QString Language;
};

TEST_P(SynastryReadingTest, AContactReadsTheTextOfTheChosenRelationship)
{
    // Her Sun square his Moon: the man's point leads the key.
    const QString love = FirstSentenceOf(Language, QStringLiteral("MutualAspect-L.txt"), QStringLiteral("02.090.01"));
    const QString business = FirstSentenceOf(Language, QStringLiteral("MutualAspect-B.txt"), QStringLiteral("02.090.01"));
    ASSERT_GT(love.size(), 20);
    ASSERT_GT(business.size(), 20);
    ASSERT_NE(love, business);

    const QString automatic = MeaningShown(0, QStringLiteral("synastry-meaning-love"));
    EXPECT_TRUE(automatic.contains(love)) << automatic.toStdString();
    const QString partners = MeaningShown(5, QStringLiteral("synastry-meaning-business"));
    EXPECT_TRUE(partners.contains(business)) << partners.toStdString();
    EXPECT_FALSE(partners.contains(love));
}

TEST_P(SynastryReadingTest, TheReportHoldsBothPartnersAndTheirReadings)
{
    // Her Sun opposes his Moon in this pair.
    const QString love = FirstSentenceOf(Language, QStringLiteral("MutualAspect-L.txt"), QStringLiteral("02.180.01"));
    const QString business = FirstSentenceOf(Language, QStringLiteral("MutualAspect-B.txt"), QStringLiteral("02.180.01"));
    ASSERT_GT(love.size(), 20);
    ASSERT_GT(business.size(), 20);

    const QString loveReport = ReportWritten(0, QStringLiteral("synastry-report-love"));
    ASSERT_FALSE(loveReport.isEmpty());
    EXPECT_TRUE(loveReport.contains(QStringLiteral("Page person")));
    EXPECT_TRUE(loveReport.contains(QStringLiteral("Partner")));
    EXPECT_TRUE(loveReport.contains(love.toHtmlEscaped())) << love.toStdString();

    // The business partners' own text of the pair, or the general one when the
    // pair is not among the pairs marked for business.
    const QString businessReport = ReportWritten(5, QStringLiteral("synastry-report-business"));
    const QString general = FirstSentenceOf(Language, QStringLiteral("MutualAspect-B.txt"), QStringLiteral("00.180.00"));
    ASSERT_GT(general.size(), 20);
    EXPECT_TRUE(businessReport.contains(business.toHtmlEscaped()) || businessReport.contains(general.toHtmlEscaped()));
    EXPECT_FALSE(businessReport.contains(love.toHtmlEscaped()));
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, SynastryReadingTest, ::testing::Values("English", "Russian", "Ukrainian"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
