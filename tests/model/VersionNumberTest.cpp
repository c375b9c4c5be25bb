// Tests of version texts as numbers and of the new-version rule.
#include "model/text/VersionNumber.h"

#include <gtest/gtest.h>

TEST(VersionNumber, FieldsAreWeightedFromTheLeft)
{
    struct Case
    {
        const char* text;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"2.1.4.0", 0x02010400u},
        {"2,1,4,0", 0x02010400u}, // a comma is a point
        {"2.1,3.9", 0x02010309u},
        {"1.0.0.0.7", 0x01000000u}, // a fifth field is not read
        {"2.1", 0x02010000u}, // missing fields count 0
        {"", 0u},
        {"abc", 0u},
        {"2.x.3.1", 0x02000301u}, // a field that is no number counts 0
        {"1.0.0.256", 0x01000100u}, // 256 carries into the field above
        {"255.255.255.255", 0xFFFFFFFFu},
        {"256.0.0.1", 1u}, // wraps in 32 bits
        {"-1.0.0.0", 0xFF000000u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionValue(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(VersionNumber, NewerOnlyAboveANonZeroProgramVersion)
{
    struct Case
    {
        const char* server;
        const char* program;
        bool newer;
    };
    const Case cases[] = {
        {"2,1,4,0", "2.1.3.9", true},       {"2.1.3.9", "2.1.3.9", false},
        {"2.1.3.8", "2.1.3.9", false},      {"2.1.4.0", "", false},
        {"2.1.4.0", "0.0.0.0", false},      {"", "2.1.3.9", false},
        {"3.0.0.0", "2.255.255.255", true}, {"10.0.0.0", "9.9.9.9", true}, // compared as numbers, not as text
        {"255.0.0.0", "2.0.0.0", true}, // above 127 in the first field: unsigned
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNewerVersion(QString::fromLatin1(c.server), QString::fromLatin1(c.program)), c.newer)
            << c.server << " vs " << c.program;
}

TEST(VersionNumber, ComparedFieldByFieldWithoutCarrying)
{
    struct Case
    {
        const char* server;
        const char* program;
        bool newer;
    };
    const Case cases[] = {
        {"2.1.4.0", "2.0.300.0", true}, // a weighted sum would make the program 2.1.44.0
        {"2.1.4.0", "2.1.3.256", true}, // ... and this one equal
        {"1.256.0.0", "2.0.0.0", false}, // ... and this one equal too
        {"2.0.0.300", "2.0.0.299", true},
        {"2.1.4.0", "256.0.0.0", false}, // the program is no version 0 just because a sum wraps
        {"4294967295.0.0.0", "4294967294.9.9.9", true},
        {"-1.0.0.0", "2.0.0.0", false}, // a sign makes no number: 0
        {"2.1.4", "2.1.3.9", true}, // a missing field is 0
        {" 2 . 1 . 4 . 0 ", "2.1.3.9", true}, // spaces around a field are no part of it
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNewerVersion(QString::fromLatin1(c.server), QString::fromLatin1(c.program)), c.newer)
            << c.server << " vs " << c.program;
    EXPECT_EQ(ReadVersionFields(QStringLiteral("2,1,x,7,9")), (VersionFields{2, 1, 0, 7}));
}
