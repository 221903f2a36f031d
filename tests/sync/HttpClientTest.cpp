// The HTTP client's rules against real servers on this machine: what it refuses to ask, TLS,
// redirects, accounts and time limits.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "DavServers.h"
#include "HttpClient.h"

namespace {

// Here a server that did not start is a failure and not a skip. The test goes on with an empty
// address after it, so servers that may be absent are looked up with Find directly.
CDavServer Server(const std::string& name) {
    CDavServer server;
    EXPECT_TRUE(DavServers::Find(name, server)) << name << " did not start";
    return server;
}

// Reading with >> stops at white space, so a line break after the number does no harm.
std::string PortOf(const std::string& name) {
    std::ifstream in(DavServers::Folder() + "/" + name + ".port");
    std::string port;
    in >> port;
    return port;
}

// Depth 0 asks about the resource alone, without its members. A server that accepts the request
// answers with 207, which the tests below use as their sign of success.
CHttpRequest Propfind(const std::string& url) {
    CHttpRequest request;
    request.method = "PROPFIND";
    request.url = url;
    request.headers.Add("Depth", "0");
    request.headers.Add("Content-Type", "application/xml");
    request.body = R"(<?xml version="1.0"?><propfind xmlns="DAV:"><prop><resourcetype/></prop></propfind>)";
    return request;
}

TEST(HttpClientTest, PlainHttpIsRefusedBeforeConnectingUnlessToThisMachine) {
    // calendar.example is led to the local servers, so that a request that got through would be
    // answered: only the refusal keeps it from connecting.
    CHttpOptions options;
    options.caFile = Server("radicale-tls").caFile;
    // An entry reads host:port:address:port. Requests for calendar.example on port 80 end up at
    // the plain Radicale, those on port 443 at the one with TLS.
    options.connectTo = {"calendar.example:80:127.0.0.1:" + PortOf("radicale"),
                         "calendar.example:443:127.0.0.1:" + PortOf("radicale-tls")};
    CHttpClient client(DavServers::Account(), options);

    const CHttpResponse plain = client.Send(Propfind("http://calendar.example/"));
    EXPECT_EQ(plain.failure, HttpFailure::insecure);
    // No status, because no answer was ever received.
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.message.find(DavServers::Account().password), std::string::npos);

    // The same host over https goes through, so it was the lack of encryption that was refused
    // above and not the name.
    const CHttpResponse secure = client.Send(Propfind("https://calendar.example/"));
    EXPECT_TRUE(secure.Answered()) << secure.message;
    EXPECT_EQ(secure.status, 207);

    const std::string port = PortOf("radicale");
    // Plain http to this machine is allowed under either spelling, with the same client that
    // refused it before.
    for (const char* host : {"127.0.0.1", "localhost"}) {
        const CHttpResponse local = client.Send(Propfind(std::string("http://") + host + ":" + port + "/"));
        EXPECT_TRUE(local.Answered()) << host << ": " << local.message;
    }
}

TEST(HttpClientTest, AnUntrustedCertificateFailsAndATrustedOneServes) {
    const CDavServer tls = Server("radicale-tls");
    const std::string url = tls.baseUrl + "/";

    // Default options, so no certificate file is named and the handshake has to fail. The second
    // client differs in caFile alone, which leaves trust as the only reason for its success.
    CHttpClient untrusting(DavServers::Account());
    EXPECT_EQ(untrusting.Send(Propfind(url)).failure, HttpFailure::tls);

    CHttpOptions options;
    options.caFile = tls.caFile;
    CHttpClient trusting(DavServers::Account(), options);
    const CHttpResponse answer = trusting.Send(Propfind(url));
    EXPECT_TRUE(answer.Answered()) << answer.message;
    EXPECT_EQ(answer.status, 207);
}

TEST(HttpClientTest, FollowsARedirectOnTheSameServerWithTheSameMethod) {
    const CDavServer server = Server("radicale");
    CHttpClient client(DavServers::Account());
    const CHttpResponse answer = client.Send(Propfind(server.baseUrl + "/.well-known/caldav"));
    ASSERT_TRUE(answer.Answered()) << answer.message;
    EXPECT_EQ(answer.status, 207);
    // The answer carries the address that served it in the end, not the one that was asked for.
    EXPECT_EQ(answer.url, server.baseUrl + "/");
    // A multistatus body comes only in answer to a PROPFIND, so the method outlived the redirect.
    EXPECT_NE(answer.body.find("multistatus"), std::string::npos);
}

TEST(HttpClientTest, FollowsRedirectsOnlyOnTheSameServerAndNotInCircles) {
    CDavServer server;
    if (!DavServers::Find("xandikos-digest", server)) GTEST_SKIP() << "lighttpd or xandikos is not installed";
    CHttpClient client(DavServers::Account());

    const CHttpResponse same = client.Send(Propfind(server.baseUrl + "/same/"));
    ASSERT_TRUE(same.Answered()) << same.message;
    EXPECT_EQ(same.status, 207);
    // The redirect leads to another path of the same server, which may be followed.
    EXPECT_EQ(same.url, server.baseUrl + "/user/");

    // The other server is Radicale, which would answer: only the refusal keeps it from being asked.
    const CHttpResponse elsewhere = client.Send(Propfind(server.baseUrl + "/elsewhere/"));
    EXPECT_EQ(elsewhere.failure, HttpFailure::redirectRefused) << elsewhere.status;
    // The address stays that of the server that sent the redirect: the target was not visited.
    EXPECT_EQ(elsewhere.url, server.baseUrl + "/elsewhere/");

    // This redirect never arrives anywhere, so only the client's limit ends it.
    EXPECT_EQ(client.Send(Propfind(server.baseUrl + "/circle/")).failure, HttpFailure::tooManyRedirects);
}

TEST(HttpClientTest, TheAccountIsSentByBasicOrDigestAndAWrongPasswordIsRefused) {
    for (const char* name : {"radicale", "xandikos-digest"}) {
        CDavServer server;
        // Passes over a server that is not there instead of skipping the whole test, so that Basic
        // is still checked where the Digest server is not installed.
        if (!DavServers::Find(name, server)) continue;
        CHttpClient right(DavServers::Account());
        // Twice: the second request goes with the scheme the server asked for the first time.
        // The first answer's headers are the last response's, not those of the 401 before it.
        for (int i = 0; i < 2; ++i) {
            const CHttpResponse answer = right.Send(Propfind(server.homeUrl));
            EXPECT_EQ(answer.status, 207) << name << " " << i;
            EXPECT_FALSE(answer.headers.Find("WWW-Authenticate")) << name << " " << i;
            EXPECT_TRUE(answer.headers.Find("Content-Type")) << name << " " << i;
        }

        CHttpCredentials wrong = DavServers::Account();
        wrong.password = "not " + wrong.password;
        CHttpClient client(wrong);
        // At this level a 401 is an ordinary answer with a status. CCalDavClient is what reports
        // it as DavFailure::unauthorized.
        EXPECT_EQ(client.Send(Propfind(server.homeUrl)).status, 401) << name;
    }
}

TEST(HttpClientTest, AServerThatNeverAnswersTimesOut) {
    // A listening socket that is never read: connections complete, answers never come.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // Zeroed, so the port is 0 and the system picks a free one. getsockname reads it back below,
    // in network byte order, which is why the address is built with ntohs.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // With a backlog the system completes connections on its own, though accept is never called.
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

    CHttpOptions options;
    // The stall limit is the shorter, but either one may end the request, as both count as a
    // timeout. The test is over in about a second and a half at the latest.
    options.stallTimeoutMs = 1000;
    options.totalTimeoutMs = 1500;
    CHttpClient client(DavServers::Account(), options);
    const CHttpResponse answer =
        client.Send(Propfind("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/"));
    // EXPECT and not ASSERT, so that the socket is closed even when the check fails.
    EXPECT_EQ(answer.failure, HttpFailure::timeout) << answer.message;
    close(listener);
}

}  // namespace
