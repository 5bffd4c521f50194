#include <Platform/URLLoading/URLError.hpp>
#include <QZFrameworkCoreLogic/Services.hpp>
#include <TovrelTesting/InMemoryTovrelAccountsStorage.hpp>
#include <TovrelWebServices/Services/DefaultApiWebService.hpp>
#include <TovrelWebServices/Services/DefaultCdnWebService.hpp>
#include <TovrelWebServices/Services/DomainServiceFixture.hpp>

#include <gmock/gmock.h>

namespace tovrel::tests {

using ::testing::ElementsAre;
using testing::FakeTovrelAccountsWebService;
using ::testing::IsEmpty;

namespace {

/// A strategy whose wait fails.
class FailingStrategy final : public RetryLogicStrategy {
public:
    [[nodiscard]] bool shouldRetry() const override { return true; }
    [[nodiscard]] Async<void> willRetry() override { return fail(); }

private:
    static Async<void> fail() {
        throw std::domain_error("no wait");
        co_return;
    }
};

/// What both services do with envelopes, step for step.
template <class Service>
class EnvelopedExecute : public DomainServiceTest {
protected:
    [[nodiscard]] typename Service::Request request() const {
        return service_->buildRequest("items/7", HttpMethod::get);
    }

    [[nodiscard]] typename Service::Request retrying(std::int64_t times) const {
        return request()->setRetryStrategy(TimesRetryLogicStrategy::make(times, 0));
    }

    std::shared_ptr<Service> service_ = Service::make(accounts_);
};

using BothServices = ::testing::Types<DefaultApiWebService, DefaultCdnWebService>;
TYPED_TEST_SUITE(EnvelopedExecute, BothServices);

} // namespace

TYPED_TEST(EnvelopedExecute, ReturnsTheDecodedEnvelopeWithItsResponse) {
    this->executor_->answer(reply(203));
    const auto response = getInTime(this->service_->template execute<Item>(this->request()));
    EXPECT_EQ(response.responseObject.meta, ApiResponseMeta("C1", "M1"));
    EXPECT_EQ(response.responseObject.data, Item(7, "t", Date(60)));
    EXPECT_EQ(response.statusCode, 203);
    EXPECT_EQ(response.rawData, Data(envelopeOfAnItem));
    EXPECT_TRUE(response.headers.contains("x"));
}

TYPED_TEST(EnvelopedExecute, ReturnsTheEnvelopeAlone) {
    this->executor_->answer(reply(200));
    const auto envelope = getInTime(this->service_->template executeEnvelope<Item>(this->request()));
    EXPECT_EQ(envelope.data, Item(7, "t", Date(60)));
}

TYPED_TEST(EnvelopedExecute, SendsTokenTypeAndTokenInTheRequestItself) {
    TovrelAccountsToken token = FakeTovrelAccountsWebService::exampleToken();
    token.tokenType = "mac";
    token.accessToken = "a b";
    this->accounts_->answerLoginWithClient([token] { return token; });
    this->executor_->answer(reply(200));
    const auto sent = this->request()->setHeader("Authorization", "Basic old");
    getInTime(this->service_->template execute<Item>(sent));
    EXPECT_EQ(sent->headers().at("Authorization"), "mac a b");
    EXPECT_EQ(this->executor_->requests().front(), sent);
}

TYPED_TEST(EnvelopedExecute, LeavesOneAuthorizationWhenARequestIsExecutedTwice) {
    this->numberTheTokens();
    this->executor_->answerAll([](const WebRequestable&) { return reply(200); });
    const auto sent = this->request();
    getInTime(this->service_->template execute<Item>(sent));
    getInTime(this->service_->template execute<Item>(sent));
    EXPECT_EQ(sent->headers().at("Authorization"), "Bearer token-2");
    const URLRequest platformRequest = sent->buildURLRequest();
    ASSERT_TRUE(platformRequest.headers.contains("authorization"));
    EXPECT_EQ(*platformRequest.headers.find("Authorization"), "Bearer token-2");
}

TYPED_TEST(EnvelopedExecute, FailsAtOnceWithTheErrorOfTheLogin) {
    this->accounts_->answerLoginWithClient([]() -> TovrelAccountsToken { throw std::domain_error("locked out"); });
    const auto strategy = TimesRetryLogicStrategy::make(3, 0);
    const auto sent = this->request()->setRetryStrategy(strategy);
    EXPECT_THROW(getInTime(this->service_->template execute<Item>(sent)), std::domain_error);
    EXPECT_EQ(this->logins(), 1U);
    EXPECT_EQ(this->executor_->requestCount(), 0U);
    EXPECT_EQ(strategy->currentRetries(), 0);
    EXPECT_FALSE(sent->headers().contains("Authorization"));
}

TYPED_TEST(EnvelopedExecute, SucceedsFrom200To299) {
    for (const std::int64_t status : {200, 201, 204, 299}) {
        this->executor_->answer(reply(status));
        EXPECT_EQ(getInTime(this->service_->template execute<Item>(this->request())).statusCode, status);
    }
}

TYPED_TEST(EnvelopedExecute, RefusesEveryOtherStatusButOneWithTheWordsOfTheEnvelope) {
    for (const std::int64_t status : {199, 300, 304, 400, 402, 403, 404, 500, 503}) {
        this->executor_->answer(reply(status));
        EXPECT_EQ(domainErrorOf(this->service_->template execute<Item>(this->retrying(3))),
                  TovrelDomainServiceError(status, "C1", "M1"));
    }
    EXPECT_THAT(this->logouts(), IsEmpty());
    EXPECT_EQ(this->executor_->requestCount(), 9U);
}

TYPED_TEST(EnvelopedExecute, ReportsABodyThatIsNoEnvelopeAtOnceWhateverTheStatus) {
    const auto strategy = TimesRetryLogicStrategy::make(3, 0);
    for (const std::int64_t status : {200, 404, 500}) {
        for (const std::string_view body : {"", "<html></html>", "{}", "[]", R"({"meta":{"code":"a"}})",
                                            R"({"meta":{"code":"a","message":"b"},"data":{"id":"7","title":"t"}})"}) {
            this->executor_->answer(reply(status, body));
            const auto sent = this->request()->setRetryStrategy(strategy);
            EXPECT_EQ(webServiceErrorOf(this->service_->template execute<Item>(sent)),
                      WebServiceError::invalidServerResponse())
                << status << " " << body;
        }
    }
    EXPECT_EQ(strategy->currentRetries(), 0);
}

TYPED_TEST(EnvelopedExecute, ReportsAnEmptyBodyOfStatus204WithoutARetry) {
    this->executor_->answer(reply(204, ""));
    EXPECT_EQ(webServiceErrorOf(this->service_->template execute<ApiEmptyDataResponse>(this->retrying(3))),
              WebServiceError::invalidServerResponse());
    EXPECT_EQ(this->executor_->requestCount(), 1U);
}

TYPED_TEST(EnvelopedExecute, RetriesAResponseWithoutABody) {
    this->executor_->answer(replyWithoutBody());
    this->executor_->answer(reply(200));
    EXPECT_EQ(getInTime(this->service_->template executeEnvelope<Item>(this->retrying(1))).data,
              Item(7, "t", Date(60)));
    this->executor_->answer(replyWithoutBody());
    EXPECT_EQ(webServiceErrorOf(this->service_->template execute<Item>(this->request())),
              WebServiceError::invalidServerResponse());
}

TYPED_TEST(EnvelopedExecute, RetriesAResponseWithoutABodyAlsoWhenItsStatusIs401) {
    this->executor_->answer(replyWithoutBody(401));
    this->executor_->answer(replyWithoutBody(401));
    EXPECT_EQ(webServiceErrorOf(this->service_->template execute<Item>(this->retrying(1))),
              WebServiceError::invalidServerResponse());
    EXPECT_EQ(this->executor_->requestCount(), 2U);
    EXPECT_THAT(this->logouts(), IsEmpty());
}

TYPED_TEST(EnvelopedExecute, LogsOutOnceWhenTheServerSays401AndSpendsNoRetry) {
    for (const std::string_view body : {envelopeOfAnItem, std::string_view("<html>"), std::string_view("")}) {
        const auto strategy = TimesRetryLogicStrategy::make(3, 0);
        const std::size_t before = this->logouts().size();
        this->executor_->answer(reply(401, body));
        const auto sent = this->request()->setRetryStrategy(strategy);
        EXPECT_EQ(webServiceErrorOf(this->service_->template execute<Item>(sent)), WebServiceError::unauthorized());
        EXPECT_EQ(this->logouts().size(), before + 1);
        EXPECT_EQ(this->logouts().back(), 2);
        EXPECT_EQ(strategy->currentRetries(), 0);
    }
}

TYPED_TEST(EnvelopedExecute, FailsWithTheErrorOfTheLogoutThatA401Forces) {
    this->accounts_->answerLogout([](TovrelAccountsLogoutReason) { throw std::domain_error("stuck"); });
    this->executor_->answer(reply(401));
    EXPECT_THROW(getInTime(this->service_->template execute<Item>(this->retrying(3))), std::domain_error);
    EXPECT_EQ(this->executor_->requestCount(), 1U);
    EXPECT_THAT(this->logouts(), ElementsAre(2));
}

TYPED_TEST(EnvelopedExecute, SendsAgainWithANewTokenWhileTheBudgetLastsAndReportsTheLastFailure) {
    this->numberTheTokens();
    this->keepAuthorizations([this]() -> WebResponse {
        throw WebServiceError::unexpectedServerStatusCode(static_cast<std::int64_t>(this->authorizations_.size()));
    });
    EXPECT_EQ(webServiceErrorOf(this->service_->template execute<Item>(this->retrying(2))),
              WebServiceError::unexpectedServerStatusCode(3));
    EXPECT_EQ(this->logins(), 3U);
    EXPECT_THAT(this->authorizations_, ElementsAre("Bearer token-1", "Bearer token-2", "Bearer token-3"));
}

TYPED_TEST(EnvelopedExecute, ReturnsTheAnswerToARetry) {
    this->executor_->fail(URLError::networkConnectionLost());
    this->executor_->answer(replyWithoutBody());
    this->executor_->answer(reply(200));
    const auto sent = this->retrying(5);
    EXPECT_EQ(getInTime(this->service_->template executeEnvelope<Item>(sent)).data, Item(7, "t", Date(60)));
    EXPECT_EQ(this->executor_->requests().front(), this->executor_->requests().back());
}

TYPED_TEST(EnvelopedExecute, JudgesTheAnswerToARetryAsAnyOther) {
    this->executor_->fail(WebServiceError::timedOut());
    this->executor_->answer(reply(401));
    EXPECT_EQ(webServiceErrorOf(this->service_->template execute<Item>(this->retrying(5))),
              WebServiceError::unauthorized());
    EXPECT_THAT(this->logouts(), ElementsAre(2));
    this->executor_->fail(WebServiceError::timedOut());
    this->executor_->answer(reply(404));
    EXPECT_EQ(domainErrorOf(this->service_->template execute<Item>(this->retrying(5))),
              TovrelDomainServiceError(404, "C1", "M1"));
}

TYPED_TEST(EnvelopedExecute, FailsWithTheErrorOfALoginBeforeARetry) {
    this->accounts_->answerLoginWithClient([this] {
        if (this->logins() == 2) {
            throw std::domain_error("expired meanwhile");
        }
        return FakeTovrelAccountsWebService::exampleToken();
    });
    this->executor_->fail(WebServiceError::timedOut());
    EXPECT_THROW(getInTime(this->service_->template execute<Item>(this->retrying(5))), std::domain_error);
    EXPECT_EQ(this->executor_->requestCount(), 1U);
}

TYPED_TEST(EnvelopedExecute, FailsWithTheErrorOfTheRetryRuleItself) {
    this->executor_->fail(WebServiceError::timedOut());
    const auto sent = this->request()->setRetryStrategy(std::make_shared<FailingStrategy>());
    EXPECT_THROW(getInTime(this->service_->template execute<Item>(sent)), std::domain_error);
    EXPECT_EQ(this->executor_->requestCount(), 1U);
}

TYPED_TEST(EnvelopedExecute, SpendsTheBudgetOfARequestForItsWholeLife) {
    this->executor_->answerAll([](const WebRequestable&) -> WebResponse { throw WebServiceError::timedOut(); });
    const auto sent = this->retrying(2);
    EXPECT_EQ(webServiceErrorOf(this->service_->template execute<Item>(sent)), WebServiceError::timedOut());
    EXPECT_EQ(webServiceErrorOf(this->service_->template execute<Item>(sent)), WebServiceError::timedOut());
    EXPECT_EQ(this->executor_->requestCount(), 4U);
}

TYPED_TEST(EnvelopedExecute, CallsTheObserverBeforeEachRetry) {
    std::vector<std::string> order;
    this->accounts_->answerLoginWithClient([&order] {
        order.emplace_back("login");
        return FakeTovrelAccountsWebService::exampleToken();
    });
    this->executor_->answerAll([&order](const WebRequestable&) -> WebResponse {
        order.emplace_back("send");
        throw WebServiceError::timedOut();
    });
    const auto sent = this->retrying(1)->setWillRetryObserver([&order] { order.emplace_back("observe"); });
    EXPECT_EQ(webServiceErrorOf(this->service_->template execute<Item>(sent)), WebServiceError::timedOut());
    EXPECT_THAT(order, ElementsAre("login", "send", "observe", "login", "send"));
}

TYPED_TEST(EnvelopedExecute, DecodesByTheCustomStrategyOfTheRequest) {
    this->executor_->answer(reply(200, R"({"meta":{"code":"a","message":"b"},)"
                                       R"("data":{"id":1,"title":"t","createdAt":60,"created_at":"other"}})"));
    const auto sent = this->request()->setDecodingStrategy(DecodingStrategy::default_());
    EXPECT_EQ(getInTime(this->service_->template executeEnvelope<Item>(sent)).data, Item(1, "t", Date(60)));
}

TYPED_TEST(EnvelopedExecute, PassesForeignErrorsOfAHostsExecutorThrough) {
    this->executor_->fail(std::out_of_range("foreign"));
    EXPECT_THROW(getInTime(this->service_->template execute<Item>(this->request())), std::out_of_range);
}

TYPED_TEST(EnvelopedExecute, ReplacesWhatAHandWrittenCodingThrows) {
    this->executor_->answer(reply(200));
    EXPECT_EQ(webServiceErrorOf(this->service_->template execute<Stubborn>(this->retrying(2))),
              WebServiceError::invalidServerResponse());
}

TYPED_TEST(EnvelopedExecute, NeedsNoServiceOnceItIsCalled) {
    this->executor_->answer(reply(200));
    auto call = this->service_->template executeEnvelope<Item>(this->request());
    this->service_.reset();
    EXPECT_EQ(getInTime(std::move(call)).data, Item(7, "t", Date(60)));
}

TYPED_TEST(EnvelopedExecute, FollowsTheStageAndTheExecutorOfItsAccountsService) {
    EXPECT_EQ(this->service_->executor(), this->executor_);
    EXPECT_EQ(this->service_->environment().environment(), TovrelEnvironment::production);
    TovrelAccountsClient client = FakeTovrelAccountsWebService::exampleClient();
    client.environment = TovrelAccountsEnvironment::test();
    const auto service = TypeParam::make(FakeTovrelAccountsWebService::make(this->executor_, client));
    EXPECT_EQ(service->environment().environment(), TovrelEnvironment::test);
}

TYPED_TEST(EnvelopedExecute, RunsARequestOnceThroughTheExecutorWithoutAToken) {
    this->executor_->answer(reply(204, ""));
    getInTime(this->service_->run(this->retrying(3)));
    this->executor_->answer(reply(404));
    EXPECT_EQ(webServiceErrorOf(this->service_->run(this->retrying(3))), WebServiceError::notFound());
    EXPECT_EQ(this->executor_->requestCount(), 2U);
    EXPECT_EQ(this->logins(), 0U);
}

TYPED_TEST(EnvelopedExecute, BuildsRequestsThatAcceptCompressedAnswers) {
    const auto built = this->service_->buildRequest("items/my latest", HttpMethod::put);
    EXPECT_EQ(built->method(), HttpMethod::put);
    EXPECT_EQ(built->timeoutInterval(), 60.0);
    EXPECT_EQ(built->headers().at("Accept-Encoding"), "deflate, gzip");
    EXPECT_EQ(built->url().absoluteString(),
              "https://" + std::string(this->service_->environment().domain()) + "/items/my%20latest");
}

TYPED_TEST(EnvelopedExecute, BuildsNoRequestForAPathThatIsNoText) {
    EXPECT_THROW((void)this->service_->buildRequest("\xC3\x28", HttpMethod::get), WebServiceError);
}

TYPED_TEST(EnvelopedExecute, MakesAnAccountsServiceOfItsOwn) {
    const TovrelAccountsClient client = FakeTovrelAccountsWebService::exampleClient();
    const auto storage = testing::InMemoryTovrelAccountsStorage::make();
    getInTime(storage->setToken(client, FakeTovrelAccountsWebService::exampleToken()));
    getInTime(storage->setClientIdentifier(client));
    this->executor_->answer(reply(200));
    const auto service = TypeParam::make(client, storage, this->executor_);
    EXPECT_EQ(service->executor(), this->executor_);
    EXPECT_EQ(service->environment().environment(), TovrelEnvironment::production);
    EXPECT_EQ(getInTime(service->template executeEnvelope<Item>(this->request())).data, Item(7, "t", Date(60)));
    EXPECT_EQ(this->executor_->requests().at(0)->headers().at("Authorization"), "Bearer example-access-token");
}

TYPED_TEST(EnvelopedExecute, FindsItsAccountsServiceInAContainer) {
    Services services;
    services.register_<TovrelAccountsWebService>(this->accounts_);
    this->executor_->answer(reply(200));
    const auto service = TypeParam::make(services);
    EXPECT_EQ(getInTime(service->template executeEnvelope<Item>(this->request())).data, Item(7, "t", Date(60)));
    EXPECT_EQ(this->logins(), 1U);
}

TYPED_TEST(EnvelopedExecute, StopsTheProcessWithTheLookupsErrorWhenNoAccountsServiceIsRegistered) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Services services;
    EXPECT_EXIT(TypeParam::make(services), ::testing::KilledBySignal(SIGABRT),
                "The service tovrel::TovrelAccountsWebService is not registered.");
}

} // namespace tovrel::tests
