#include <gtest/gtest.h>

#include "HttpClient.h"
#include "Url.h"

namespace {

TEST(UrlTest, OnlyThisMachineCountsAsLoopback) {
    const struct {
        const char* host;
        bool loopback;
    } cases[] = {
        {"localhost", true},
        {"LocalHost", true},
        {"127.0.0.1", true},
        {"127.255.3.4", true},
        {"[::1]", true},
        {"128.0.0.1", false},
        {"127.0.0.1.example", false},
        {"localhost.example", false},
        {"example.localhost", false},
        {"127.0.0", false},
        {"127.0.0.256", false},
        {"10.0.0.1", false},
        {"[::2]", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Url::IsLoopbackHost(c.host), c.loopback) << c.host;
}

TEST(UrlTest, RefusesWhatMayNotBeAsked) {
    const struct {
        const char* url;
        HttpFailure refusal;
    } cases[] = {
        {"https://dav.example/cal/", HttpFailure::none},
        {"http://127.0.0.1:5232/", HttpFailure::none},
        {"http://[::1]:5232/", HttpFailure::none},
        {"http://localhost/", HttpFailure::none},
        {"http://dav.example/cal/", HttpFailure::insecure},
        {"HTTP://dav.example/", HttpFailure::insecure},
        {"http://127.0.0.1.nip.example/", HttpFailure::insecure},
        {"ftp://127.0.0.1/", HttpFailure::badUrl},
        {"file:///etc/passwd", HttpFailure::badUrl},
        {"dav.example/cal", HttpFailure::badUrl},
        {"", HttpFailure::badUrl},
        {"https://alice:secret@dav.example/", HttpFailure::badUrl},
        {"https://alice@dav.example/", HttpFailure::badUrl},
    };
    for (const auto& c : cases) EXPECT_EQ(CHttpClient::Refusal(c.url), c.refusal) << c.url;
}

TEST(UrlTest, ResolvesHrefsKeepingTheirPercentEncoding) {
    const std::string base = "https://dav.example/cal/home/";
    const struct {
        const char* ref;
        const char* resolved;
    } cases[] = {
        {"/cal/home/a%40b.ics", "https://dav.example/cal/home/a%40b.ics"},
        {"a%20b.ics", "https://dav.example/cal/home/a%20b.ics"},
        {"../other/", "https://dav.example/cal/other/"},
        {"https://dav.example:8443/x/", "https://dav.example:8443/x/"},
        {"/cal/home/e%C3%A9.ics", "https://dav.example/cal/home/e%C3%A9.ics"},
        {"x.ics#part", "https://dav.example/cal/home/x.ics"},
    };
    for (const auto& c : cases) EXPECT_EQ(Url::Resolve(base, c.ref), c.resolved) << c.ref;
    EXPECT_EQ(Url::PathOf("https://dav.example/cal/a%40b.ics?x=1"), "/cal/a%40b.ics?x=1");
}

TEST(UrlTest, ComparesOriginsAndResources) {
    EXPECT_TRUE(Url::SameOrigin("https://Dav.Example/a", "https://dav.example:443/b"));
    EXPECT_FALSE(Url::SameOrigin("https://dav.example/a", "http://dav.example/a"));
    EXPECT_FALSE(Url::SameOrigin("https://dav.example/a", "https://dav.example:8443/a"));
    EXPECT_FALSE(Url::SameOrigin("https://dav.example/a", "https://evil.example/a"));
    EXPECT_TRUE(Url::SameResource("https://dav.example/cal", "https://dav.example/cal/"));
    EXPECT_FALSE(Url::SameResource("https://dav.example/cal/", "https://dav.example/cal/a.ics"));
}

}  // namespace
