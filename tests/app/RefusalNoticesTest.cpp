// Which refused files are named: once per file while it stays refused for one reason, anew after a read or another
// reason.
#include "app/RefusalNotices.h"

#include <gtest/gtest.h>

TEST(RefusalNoticesTest, AFileIsNamedOnceWhileItStaysRefusedForOneReason)
{
    struct Step
    {
        const char* file;
        const char* reason; // empty: the file was read
        bool told;
    };
    const Step steps[] = {
        {"a.ini", "it is cut", true},
        {"a.ini", "it is cut", false}, // read again, still refused: not again
        {"b.ini", "it is cut", true}, // another file
        {"a.ini", "it is too large", true}, // another reason
        {"a.ini", "", false}, // read whole: forgotten
        {"a.ini", "it is too large", true}, // refused anew
        {"b.ini", "it is cut", false},
        {"missing.ini", "", false},
    };
    RefusalNotices notices;
    int i = 0;
    for (const Step& s : steps)
        EXPECT_EQ(notices.ToTell(s.file, s.reason), s.told) << "step " << i++;
}
