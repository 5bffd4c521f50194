#include <Platform/URLLoading/SessionFixture.hpp>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>

#include <algorithm>

namespace tovrel::testing {
namespace {

using URLSessionMessages = SessionOverBothVersions;
TOVREL_OVER_BOTH_VERSIONS(URLSessionMessages);

std::vector<std::string> fieldNames(const ReceivedRequest& request) {
    std::vector<std::string> names;
    for (const HeaderLine& line : request.headers) {
        std::string name = line.name;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name != "host") {
            names.push_back(name);
        }
    }
    return names;
}

TEST_P(URLSessionMessages, LoadsABodyAndItsResponse) {
    backEnd->on("GET", "/item", [](const ReceivedRequest&) {
        return ScriptedResponse::text("text", 201).withHeader("X-Some", "value");
    });
    const Loaded result = load("/item?x=1#fragment");
    ASSERT_FALSE(result.error);
    EXPECT_EQ(result.status, 201);
    EXPECT_EQ(result.body, "text");
    EXPECT_EQ(result.field("x-some"), "value");
    EXPECT_EQ(result.version, version());
    EXPECT_EQ(result.url, "https://api.example/item?x=1#fragment");
}

TEST_P(URLSessionMessages, SendsTheFieldsOfTheRequestAndFewOfItsOwn) {
    URLRequest request = requestFor("/hello");
    request.headers = HTTPHeaders{{"X-Empty", ""}, {"X-Spaces", "  a b\t"}, {"X-Bytes", "\xC3\xA4"}};
    ASSERT_FALSE(load(request).error);
    const ReceivedRequest received = backEnd->requests().at(0);
    EXPECT_EQ(received.method, "GET");
    EXPECT_EQ(received.host, "api.example");
    EXPECT_EQ(received.header("x-empty"), "");
    EXPECT_EQ(received.header("x-spaces"), "a b");
    EXPECT_EQ(received.header("x-bytes"), "\xC3\xA4");
    EXPECT_THAT(fieldNames(received),
                ::testing::UnorderedElementsAre("accept", "accept-encoding", "x-empty", "x-spaces", "x-bytes"));
}

TEST_P(URLSessionMessages, AsksForCompressionUnlessTheRequestSaysWhatItWants) {
    const auto acceptEncoding = [this](const HTTPHeaders& headers) {
        backEnd->clearRequests();
        URLRequest request = requestFor("/hello");
        request.headers = headers;
        EXPECT_FALSE(load(request).error);
        return backEnd->requests().at(0).header("accept-encoding");
    };
    EXPECT_EQ(acceptEncoding(HTTPHeaders()), "gzip, deflate, br");
    EXPECT_EQ(acceptEncoding(HTTPHeaders{{"accept-encoding", "deflate, gzip"}}), "deflate, gzip");
    EXPECT_EQ(acceptEncoding(HTTPHeaders{{"Accept-Encoding", "identity"}}), "identity");
    EXPECT_EQ(acceptEncoding(HTTPHeaders{{"Accept-Encoding", ""}}), "");
    EXPECT_EQ(acceptEncoding(HTTPHeaders{{"Range", "bytes=0-1"}}), std::nullopt);
}

TEST_P(URLSessionMessages, SendsTheTargetAsItIsWritten) {
    backEnd->on("*", "/{rest...}", [](const ReceivedRequest&) { return ScriptedResponse(204); });
    for (const char* target : {"/", "//a", "/a/../b/./c", "/%7e%2F?x=%41+b&&", "/a;b?"}) {
        backEnd->clearRequests();
        ASSERT_FALSE(load(target).error) << target;
        EXPECT_EQ(backEnd->requests().at(0).target, target);
    }
    backEnd->clearRequests();
    ASSERT_FALSE(load("https://api.example?q").error);
    EXPECT_EQ(backEnd->requests().at(0).target, "/?q");
}

TEST_P(URLSessionMessages, SendsAnyMethodWithAndWithoutABody) {
    for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE", "OPTIONS", "REPORT"}) {
        for (const std::optional<std::string>& body :
             {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("some body")}) {
            backEnd->clearRequests();
            URLRequest request = requestFor("/echo", method);
            if (body) {
                request.body = Data(*body);
            }
            const Loaded result = load(request);
            ASSERT_FALSE(result.error) << method << ": " << result.error->what();
            const ReceivedRequest received = backEnd->requests().at(0);
            EXPECT_EQ(received.method, method);
            EXPECT_EQ(received.body, body.value_or(""));
            EXPECT_EQ(received.header("content-type"), std::nullopt);
            EXPECT_EQ(received.header("expect"), std::nullopt);
            EXPECT_EQ(received.header("transfer-encoding"), std::nullopt);
            const bool hasLength =
                body || method == std::string("POST") || method == std::string("PUT") || method == std::string("PATCH");
            EXPECT_EQ(received.header("content-length"),
                      hasLength ? std::optional(std::to_string(body.value_or("").size())) : std::nullopt)
                << method;
        }
    }
}

TEST_P(URLSessionMessages, DoesNotLetARequestContradictItsFraming) {
    URLRequest request = upload("/echo", "body");
    request.headers.add("Content-Length", "1");
    request.headers.add("transfer-encoding", "chunked");
    EXPECT_EQ(load(request).body, "body");
    EXPECT_EQ(backEnd->requests().at(0).header("content-length"), "4");
}

TEST_P(URLSessionMessages, SendsALargeBody) {
    const std::string body = generatedBytes(0, 5'000'000);
    const Loaded result = load(upload("/echo", body, "PUT"));
    ASSERT_FALSE(result.error) << result.error->what();
    EXPECT_TRUE(result.body == body);
    EXPECT_EQ(backEnd->requests().at(0).header("content-length"), "5000000");
}

TEST_P(URLSessionMessages, ReceivesALargeBody) {
    backEnd->on("GET", "/large", [](const ReceivedRequest&) { return ScriptedResponse::generated(10'000'000); });
    const Loaded result = load("/large");
    ASSERT_FALSE(result.error) << result.error->what();
    EXPECT_TRUE(result.body == generatedBytes(0, 10'000'000));
}

TEST_P(URLSessionMessages, ReceivesABodyOfUnannouncedLengthAndDropsTrailers) {
    backEnd->on("GET", "/chunked", [](const ReceivedRequest&) {
        return ScriptedResponse::generated(100'000).withTrailer("X-Trailer", "late");
    });
    const Loaded result = load("/chunked");
    ASSERT_FALSE(result.error) << result.error->what();
    EXPECT_TRUE(result.body == generatedBytes(0, 100'000));
    EXPECT_EQ(result.field("x-trailer"), "(none)");
}

TEST_P(URLSessionMessages, ReturnsWhateverStatusTheServerGives) {
    for (const int status : {200, 204, 300, 304, 400, 401, 404, 418, 500, 503, 599}) {
        backEnd->on("GET", "/status", [status](const ReceivedRequest&) { return ScriptedResponse(status); });
        const Loaded result = load("/status");
        ASSERT_FALSE(result.error) << status << result.error->what();
        EXPECT_EQ(result.status, status);
        EXPECT_EQ(result.body, "");
    }
}

TEST_P(URLSessionMessages, TakesNoBodyForHEAD) {
    URLRequest request = upload("/hello", "never sent", "HEAD");
    const Loaded result = load(request);
    ASSERT_FALSE(result.error) << result.error->what();
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "");
    EXPECT_EQ(result.field("content-length"), "5");
    EXPECT_EQ(backEnd->requests().at(0).method, "HEAD");
    EXPECT_EQ(backEnd->requests().at(0).body, "");
}

TEST_P(URLSessionMessages, DecodesABodyAndLeavesItsFieldsAsReceived) {
    const std::string text(100'000, 'x');
    for (const ContentCoding coding : {ContentCoding::gzip, ContentCoding::deflate}) {
        backEnd->on("GET", "/coded", [&text, coding](const ReceivedRequest&) {
            return ScriptedResponse::text(text).withCoding(coding);
        });
        const Loaded result = load("/coded");
        ASSERT_FALSE(result.error) << result.error->what();
        EXPECT_TRUE(result.body == text);
        EXPECT_EQ(result.field("content-encoding"), contentCodingName(coding));
        EXPECT_EQ(result.field("content-length"), std::to_string(compressed(text, coding).size()));
    }
}

TEST_P(URLSessionMessages, DeliversAnUnknownCodingAsItIs) {
    backEnd->on("GET", "/coded", [](const ReceivedRequest&) {
        return ScriptedResponse::text("bytes").withHeader("Content-Encoding", "x-secret");
    });
    EXPECT_EQ(load("/coded").body, "bytes");
}

TEST_P(URLSessionMessages, DeliversAPartOfACodedBodyAsItIs) {
    const std::string part = compressed("text", ContentCoding::gzip).substr(0, 10);
    backEnd->on("GET", "/part", [&part](const ReceivedRequest&) {
        return ScriptedResponse::text(part, 206).withHeader("Content-Encoding", "gzip");
    });
    EXPECT_EQ(load("/part").body, part);
}

TEST_P(URLSessionMessages, AcceptsACodedResponseWithoutABody) {
    backEnd->on("*", "/coded",
                [](const ReceivedRequest&) { return ScriptedResponse(204).withHeader("Content-Encoding", "gzip"); });
    EXPECT_EQ(load("/coded").status, 204);
    EXPECT_EQ(load(requestFor("/coded", "HEAD")).status, 204);
}

TEST_P(URLSessionMessages, FailsForACodedBodyThatEndsTooEarly) {
    const std::string whole = compressed(std::string(1000, 'x'), ContentCoding::gzip);
    backEnd->on("GET", "/coded", [&whole](const ReceivedRequest&) {
        return ScriptedResponse::text(whole.substr(0, whole.size() - 3)).withHeader("Content-Encoding", "gzip");
    });
    EXPECT_EQ(failure("/coded"), URLError::Kind::cannotDecodeContentData);
}

TEST_P(URLSessionMessages, KeepsALimitOnTheBody) {
    URLSessionConfiguration limited = configuration();
    limited.maximumBodySize = 1000;
    restart(limited);
    backEnd->on("GET", "/exact", [](const ReceivedRequest&) { return ScriptedResponse::generated(1000); });
    backEnd->on("GET", "/declared", [](const ReceivedRequest&) { return ScriptedResponse::generated(1001); });
    backEnd->on("GET", "/streamed", [](const ReceivedRequest&) {
        return ScriptedResponse::generated(1'000'000).withFraming(ResponseFraming::chunked);
    });
    backEnd->on("GET", "/decoded", [](const ReceivedRequest&) {
        return ScriptedResponse::text(std::string(1001, 'x')).withCoding(ContentCoding::gzip);
    });
    EXPECT_EQ(load("/exact").body.size(), 1000U);
    EXPECT_EQ(failure("/declared"), URLError::Kind::dataLengthExceedsMaximum);
    EXPECT_EQ(failure("/streamed"), URLError::Kind::dataLengthExceedsMaximum);
    EXPECT_EQ(failure("/decoded"), URLError::Kind::dataLengthExceedsMaximum);
    EXPECT_EQ(load(requestFor("/declared", "HEAD")).status, 200);
}

class URLSessionBasics : public SessionFixture {};

TEST_F(URLSessionBasics, RefusesARequestThatWouldBreakTheMessageBeforeItIsSent) {
    start();
    URLRequest request = requestFor("/hello");
    request.headers.add("X", "a\r\nInjected: 1");
    EXPECT_EQ(failure(request), URLError::Kind::invalidHeader);
    EXPECT_EQ(failure(requestFor("/hello", "GET /x HTTP/1.1\r\nX:")), URLError::Kind::invalidHeader);
    EXPECT_EQ(failure("http://api.example/hello"), URLError::Kind::insecureURL);
    EXPECT_EQ(failure("ftp://api.example/hello"), URLError::Kind::unsupportedURL);
    EXPECT_EQ(failure("https://user:pass@api.example/hello"), URLError::Kind::badURL);
    EXPECT_EQ(backEnd->statistics().connectionsAccepted, 0U);
}

TEST_F(URLSessionBasics, SpeaksPlainHTTPOnlyWhereTheConfigurationAllowsIt) {
    LocalBackEndOptions options;
    options.plainListener = PlainListener::present;
    start(options);
    URLSessionConfiguration plain = configuration();
    plain.allowsPlainHTTP = true;
    restart(plain);
    EXPECT_EQ(load("http://api.example/hello").version, "HTTP/1.1");
    EXPECT_EQ(load("https://api.example/hello").version, "HTTP/2");
}

TEST_F(URLSessionBasics, SpeaksHTTP1WhereHTTP2IsNotAllowed) {
    start();
    EXPECT_EQ(load("/hello").version, "HTTP/2");
    URLSessionConfiguration old = configuration();
    old.allowsHTTP2 = false;
    restart(old);
    EXPECT_EQ(load("/hello").version, "HTTP/1.1");
}

TEST_F(URLSessionBasics, LetsItsExecutorsContextRunDryWhenNothingIsLeftToDo) {
    start();
    boost::asio::io_context context;
    URLSessionConfiguration own = configuration();
    own.executor = context.get_executor();
    restart(own);
    int completions = 0;
    for (int round = 0; round < 3; ++round) {
        boost::asio::co_spawn(context, session->data(requestFor("/hello")),
                              [&completions](const std::exception_ptr& error, const URLSessionResult& result) {
                                  EXPECT_FALSE(error);
                                  EXPECT_EQ(result.data, Data("Hello"));
                                  ++completions;
                              });
        context.restart();
        context.run_for(deadline);
        EXPECT_TRUE(context.stopped());
        EXPECT_EQ(completions, round + 1);
    }
    EXPECT_EQ(backEnd->statistics().connectionsAccepted, 1U);
    session.reset();
}

TEST_F(URLSessionBasics, RefusesAnAdditionalAuthorityThatIsNoCertificate) {
    for (const char* text : {"", "no certificate", "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n"}) {
        URLSessionConfiguration broken;
        broken.additionalCertificateAuthorities.emplace_back(text);
        EXPECT_THROW(URLSession::make(broken), URLError) << text;
    }
}

TEST_F(URLSessionBasics, LeavesTheEnvironmentsProxyAloneUnlessAskedTo) {
    start();
    setenv("https_proxy", "http://127.0.0.1:1", 1);
    EXPECT_EQ(load("/hello").body, "Hello");
    URLSessionConfiguration system = configuration();
    system.proxy = URLProxy::system();
    restart(system);
    EXPECT_EQ(failure("/hello"), URLError::Kind::cannotConnectToHost);
    unsetenv("https_proxy");
    EXPECT_EQ(load("/hello").body, "Hello");
    system.proxy = URLProxy::server("http://127.0.0.1:1");
    restart(system);
    EXPECT_EQ(failure("/hello"), URLError::Kind::cannotConnectToHost);
}

} // namespace
} // namespace tovrel::testing
