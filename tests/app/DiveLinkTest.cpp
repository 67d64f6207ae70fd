/*
 * Pins the round trip of a dive link: Make joins a base and a dive's text, and Text takes that
 * text back out of a link or refuses it with a short error.
 */
#include "app/DiveLink.h"

#include <gtest/gtest.h>
#include <string>

namespace plunge {
namespace {

TEST(DiveLinkTest, ALinkIsItsBaseWithoutItsFragmentAndTheText) {
    // The base is cut at its '#', so the old dive goes while the query "?trace" stays.
    EXPECT_EQ(DiveLink::Make("https://dive.example.test/play/?trace#dive=OLD", "AbC-_9"),
              "https://dive.example.test/play/?trace#dive=AbC-_9");
    // An empty base still gives a whole link, under the plunge: scheme.
    EXPECT_EQ(DiveLink::Make("", "AbC"), "plunge:#dive=AbC");
}

TEST(DiveLinkTest, TheTextComesBackFromALinkAFragmentOrAsItIs) {
    std::string error;
    for (const char* link : {"https://dive.example.test/#dive=AbC-_9", "plunge:#dive=AbC-_9", "#dive=AbC-_9",
                             "dive=AbC-_9", "AbC-_9"}) {
        EXPECT_EQ(DiveLink::Text(link, error), "AbC-_9") << link;
    }
    const std::string made = DiveLink::Make("https://dive.example.test/", "Zz09");
    EXPECT_EQ(DiveLink::Text(made, error), "Zz09");
}

// The message says what is wrong and never repeats the link, which may hold anything.
TEST(DiveLinkTest, ADamagedLinkIsRefusedWithALineThatQuotesNoneOfIt) {
    struct Case {
        std::string link;
        const char* says;
    };
    const Case cases[] = {
        {"https://dive.example.test/#dive=", "no dive"},
        {"#dive=AbC=", "damaged"},
        {"#dive=Ab+/", "damaged"},
        {"#dive=Ab%20C", "damaged"},
        {"#dive=Ab\n\x1b[2J", "damaged"},
        {"#dive=" + std::string(DiveLink::kLongestText + 1, 'A'), "long"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DiveLink::Text(c.link, error)) << c.link;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Four of the links hold "Ab", so finding it in the message would mean that the link was
        // quoted.
        EXPECT_EQ(error.find("Ab"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace plunge
