/*
 * Checks how locale codes and language names are turned into one fixed set of English names. A
 * table of locales runs through NameForLocale, Canonical is then given names as well as codes, and
 * the last test sets an override and reads it back through Name. The calls are static, so an
 * override is state that outlives the test that set it.
 */
#include "platform/system/DeviceLanguage.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceLanguage, LocalesNameTheirLanguageInEnglish)
{
    // The rows cover the matching rules: letter case is ignored (EN_us), a hyphen or an underscore
    // may follow the language, and an encoding or modifier has no effect (fr_CA.utf8@euro is
    // French). The region matters for Chinese, where a script code beats it: zh_HK is
    // ChineseTraditional but zh-Hans-HK is ChineseSimplified.
    const std::pair<const char*, const char*> cases[] = {
        {"pl", "Polish"},
        {"pl_PL.UTF-8", "Polish"},
        {"ru_RU", "Russian"},
        {"ru-UA", "Russian"},
        {"fr", "French"},
        {"fr_CA.utf8@euro", "French"},
        {"en_GB", "English"},
        {"EN_us", "English"},
        {"de_AT", "German"},
        {"es_MX", "Spanish"},
        {"pt-BR", "Portuguese"},
        {"uk_UA", "Ukrainian"},
        {"be_BY", "Belarusian"},
        {"cs_CZ", "Czech"},
        {"sk", "Slovak"},
        {"nb_NO", "Norwegian"},
        {"nn", "Norwegian"},
        {"he_IL", "Hebrew"},
        {"iw", "Hebrew"},
        {"in_ID", "Indonesian"},
        {"hr_HR", "SerboCroatian"},
        {"sr_RS@latin", "SerboCroatian"},
        {"ja_JP", "Japanese"},
        {"ko", "Korean"},
        {"vi_VN", "Vietnamese"},
        {"zh", "Chinese"},
        {"zh_CN", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh-Hans-HK", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh-Hant", "ChineseTraditional"},
        {"C", "English"},
        {"POSIX", "English"},
        {"C.UTF-8", "English"},
        {"tlh", "Unknown"},
        {"xx_YY", "Unknown"},
        {"", "Unknown"},
    };
    for (const auto& [locale, name] : cases)
        EXPECT_EQ(DeviceLanguage::NameForLocale(locale), name) << locale;
}

TEST(DeviceLanguage, CanonicalAcceptsNamesAndCodes)
{
    EXPECT_EQ(DeviceLanguage::Canonical("polish"), "Polish");
    EXPECT_EQ(DeviceLanguage::Canonical("RUSSIAN"), "Russian");
    EXPECT_EQ(DeviceLanguage::Canonical("fr"), "French");
    EXPECT_EQ(DeviceLanguage::Canonical("chinesetraditional"), "ChineseTraditional");
    EXPECT_EQ(DeviceLanguage::Canonical("Klingon"), "");
    EXPECT_EQ(DeviceLanguage::Canonical(""), "");
}

TEST(DeviceLanguage, OverrideWinsOverTheDevice)
{
    DeviceLanguage::SetOverride("Russian");
    EXPECT_EQ(DeviceLanguage::Name(), "Russian");
    // Replaces "Russian" so that tests running later in the same process do not inherit it.
    DeviceLanguage::SetOverride("");
    // No exact name can be expected here, because the answer now depends on the machine.
    EXPECT_FALSE(DeviceLanguage::Name().empty());
}

} // namespace
