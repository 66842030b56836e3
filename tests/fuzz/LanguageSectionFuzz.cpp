// A section file of a language the user added, read as the start-up reads "Main" and "Stars" and
// as a window reads its own section line by line and list by list.
#include "LanguageFixture.h"

#include "foundation/utils/DateText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    PlaceLanguageFixture();
    PlaceFuzzFile(AddedLanguageFolder + QStringLiteral("Strings/Main.txt"), bytes);
    PlaceFuzzFile(AddedLanguageFolder + QStringLiteral("Strings/Stars.txt"), bytes);
    PlaceFuzzFile(AddedLanguageFolder + QStringLiteral("Strings/Tables.txt"), bytes);
    LoadAddedLanguage([] {
        FormatTimestamp(QStringLiteral("19800615143000"));
        FormatDuration(QStringLiteral("19800615143000"), QStringLiteral("20240101000000"));
        for (int i = 0; i < 300; ++i)
            ErrorText(i);
        if (OpenLanguageSection(QStringLiteral("Tables"))) {
            for (int i = 0; i < 40; ++i)
                NextLanguageList(i % 5 == 0 ? 12 : 0);
        }
    });
    return 0;
}
