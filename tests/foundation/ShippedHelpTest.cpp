// The shipped help pages: every topic in each language, and no link that
// leads nowhere.
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "support/ShippedLanguages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Matched to ShippedLanguages by position: entry i is the lang attribute expected in the pages of
// language i, so both lists must keep the same order and length.
const QStringList LangAttributes = {"en", "ru", "uk"};

// Sorted by name, so two languages can be compared as whole lists.
QStringList Topics(const QString& language)
{
    return QDir(ShippedLanguagesFolder + language + "/Help").entryList({"*.htm"}, QDir::Files, QDir::Name);
}

QString ReadPage(const QString& path)
{
    QFile file(path);
    // A failed open is recorded and the page comes back empty. EXPECT is used because ASSERT
    // cannot return from a function that yields a value.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

TEST(ShippedHelp, EveryTopicIsWrittenInEachLanguage)
{
    const QStringList english = Topics("English");
    // Without this check, empty folders would all equal each other and the test would pass.
    ASSERT_FALSE(english.isEmpty());
    for (const QString& language : ShippedLanguages)
        EXPECT_EQ(Topics(language), english) << language.toStdString();
}

TEST(ShippedHelp, PagesDeclareTheirLanguageAndEveryLinkLeadsToAPage)
{
    // The first group captures what stands between the double quotes; the patterns are static so
    // they are built once.
    static const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    static const QRegularExpression anchor(QStringLiteral("\\bid=\"([^\"]*)\""));
    for (int i = 0; i < ShippedLanguages.size(); ++i) {
        const QString folder = ShippedLanguagesFolder + ShippedLanguages[i] + "/Help/";
        for (const QString& topic : Topics(ShippedLanguages[i])) {
            const std::string where = (ShippedLanguages[i] + '/' + topic).toStdString();
            const QString page = ReadPage(folder + topic);
            EXPECT_TRUE(page.contains(QStringLiteral("<html lang=\"%1\"").arg(LangAttributes[i]))) << where;
            EXPECT_TRUE(page.contains(QStringLiteral("</html>"))) << where;
            for (auto it = link.globalMatch(page); it.hasNext();) {
                const QString target = it.next().captured(1);
                // Web and mail addresses lie outside the help folder and are not checked.
                if (target.contains(QStringLiteral("://")) || target.startsWith(QStringLiteral("mailto:")))
                    continue;
                // "UserGuide.htm#menus" splits into the file "UserGuide.htm" and the fragment
                // "menus". A bare "#menus" has an empty file part and means the page it stands on.
                const QString file = target.section(QLatin1Char('#'), 0, 0);
                const QString fragment = target.section(QLatin1Char('#'), 1);
                const QString linked = file.isEmpty() ? topic : file;
                ASSERT_TRUE(QFile::exists(folder + linked)) << where << " links to " << target.toStdString();
                if (fragment.isEmpty())
                    continue;
                // The ids come from the linked page, which may be another one than the page
                // holding the link.
                QSet<QString> ids;
                const QString linkedPage = ReadPage(folder + linked);
                for (auto a = anchor.globalMatch(linkedPage); a.hasNext();)
                    ids.insert(a.next().captured(1));
                EXPECT_TRUE(ids.contains(fragment)) << where << " links to " << target.toStdString();
            }
        }
    }
}

// The guide's tour of the main window gives every menu of the menu bar a
// paragraph of its own, headed by the menu's caption in that language.
TEST(ShippedHelp, UsersGuideDescribesEveryMenuOfTheMainWindow)
{
    const QString savedFolder = LanguageFolder;
    const QString savedLanguage = LanguageName;
    for (const QString& language : ShippedLanguages) {
        // The folder has to be set before the load, which reads its section from there; the
        // captions then match the language of the page.
        LanguageName = language;
        LanguageFolder = ShippedLanguagesFolder + language + "/";
        LoadLanguageStrings(language, "Main");
        const QString page = ReadPage(LanguageFolder + "Help/UserGuide.htm");
        // Takes the text after the "menus" anchor up to the next "<h2", so a caption mentioned
        // elsewhere in the guide does not count. If the anchor is missing the result is empty and
        // the next check stops the test.
        const QString menus = page.section(QStringLiteral("id=\"menus\""), 1).section(QStringLiteral("<h2"), 0, 0);
        ASSERT_FALSE(menus.isEmpty()) << language.toStdString();
        // The help menu's caption has a variable of its own; the others are looked up by menu name
        // in MenuCaptions.
        QStringList captions = {HelpCaption};
        for (const char* menu : {"MenuChart", "MenuImage", "MenuAspects", "MenuHouses", "MenuPosition", "MenuForecast",
                                 "MenuTables", "MenuSharing"})
            captions << MenuCaptions.value(QString::fromLatin1(menu));
        for (const QString& caption : captions) {
            // An unknown menu name yields an empty caption, which is caught here before it can be
            // searched for.
            ASSERT_FALSE(caption.isEmpty()) << language.toStdString();
            // The markup must match exactly: a paragraph that opens with the caption and a full
            // stop in bold.
            EXPECT_TRUE(menus.contains("<p><b>" + caption + ".</b>"))
                << language.toStdString() << ": no paragraph on the menu " << caption.toStdString();
        }
    }
    LanguageName = savedLanguage;
    LanguageFolder = savedFolder;
    // Restoring the two names does not bring back the strings the loop has overwritten, so they
    // are loaded again, provided a language was set before.
    if (!savedLanguage.isEmpty())
        LoadLanguageStrings(savedLanguage, "Main");
}

} // namespace
