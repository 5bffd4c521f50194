#include <TovrelTesting/Accounts/AccountsFixture.hpp>

namespace tovrel::testing {

using ::testing::HasSubstr;

class AccountsServerTokenEndpoint : public AccountsFixture {};

TEST_F(AccountsServerTokenEndpoint, IssuesAllThatATokenAnswerHas) {
    const ReadToken token = login();
    EXPECT_GE(token.accessToken.size(), 43U);
    EXPECT_GE(token.refreshToken.value().size(), 43U);
    EXPECT_NE(token.accessToken, token.refreshToken);
    EXPECT_EQ(token.expiresIn, 300.0);
    EXPECT_EQ(token.refreshExpiresIn, 1800.0);
    EXPECT_EQ(token.tokenType, "Bearer");
    EXPECT_EQ(token.notBeforePolicy, 0);
    EXPECT_EQ(token.scope, "profile email");
    EXPECT_FALSE(token.idToken);
    EXPECT_FALSE(token.issuedTokenType);
}

TEST_F(AccountsServerTokenEndpoint, ForbidsStoringItsAnswers) {
    for (const CurlRequest& request : {loginRequest(), tokenRequest("grant_type=none")}) {
        const std::string head = client->perform(request).head;
        EXPECT_THAT(head, HasSubstr("Content-Type: application/json\r\n"));
        EXPECT_THAT(head, HasSubstr("Cache-Control: no-store\r\n"));
        EXPECT_THAT(head, HasSubstr("Pragma: no-cache\r\n"));
    }
}

TEST_F(AccountsServerTokenEndpoint, GivesEachLoginASessionOfItsOwn) {
    const ReadToken first = login();
    const ReadToken second = login();
    EXPECT_NE(first.accessToken, second.accessToken);
    const auto session = accounts->session(first.accessToken);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->clientIdentifier, "reader");
    EXPECT_EQ(session->realm, TovrelAccountsRealm::tovrelstudios);
    EXPECT_FALSE(session->userIdentifier);
    EXPECT_EQ(session->scopes, (std::vector<std::string>{"profile", "email"}));
    EXPECT_EQ(accounts->liveSessions().size(), 2U);
    EXPECT_EQ(accounts->counts().clientLogins, 2U);
}

TEST_F(AccountsServerTokenEndpoint, KeepsRefreshTokensFromClientsThatGetNone) {
    const ReadToken token =
        tokenFor(tokenRequest("grant_type=client_credentials", "client_id=plain&client_secret=plain+secret"));
    EXPECT_FALSE(token.refreshToken);
    EXPECT_EQ(token.refreshExpiresIn, 0.0);
}

TEST_F(AccountsServerTokenEndpoint, AddsTheRequestedScopesToTheDefaultOnes) {
    EXPECT_EQ(tokenFor(tokenRequest("grant_type=client_credentials&scope=content%20email%20roles")).scope,
              "profile email content roles");
    EXPECT_EQ(tokenFor(tokenRequest("grant_type=client_credentials&scope=content+content")).scope,
              "profile email content");
    EXPECT_EQ(tokenFor(tokenRequest("grant_type=client_credentials&scope=")).scope, "profile email");
}

TEST_F(AccountsServerTokenEndpoint, RefusesScopesThatTheClientMayNotHave) {
    for (const char* scope : {"admin", "content%20admin", "Content", "content%20%20roles", "%20", "content%20"}) {
        EXPECT_EQ(refusalOf(tokenRequest(std::string("grant_type=client_credentials&scope=") + scope)),
                  "400 invalid_scope")
            << scope;
    }
}

TEST_F(AccountsServerTokenEndpoint, RefusesClientsThatItDoesNotKnow) {
    for (const char* credentials :
         {"client_id=reader&client_secret=wrong",
          "client_id=reader&client_secret=s&cret=", "client_id=nobody&client_secret=s%26cret", "client_id=reader",
          "client_id=reader&client_secret=", "client_secret=s%26cret", "client_id=reader&client_secret=other", "a=b"}) {
        EXPECT_EQ(refusalOf(tokenRequest("grant_type=client_credentials", credentials)), "401 invalid_client")
            << credentials;
    }
    EXPECT_EQ(accounts->counts().refusedTokenRequests, 8U);
    EXPECT_TRUE(accounts->liveSessions().empty());
}

TEST_F(AccountsServerTokenEndpoint, KnowsTheClientsOfEachRealm) {
    const std::string target = "/realms/marrowquill/protocol/openid-connect/token";
    const std::string grant = "&grant_type=client_credentials";
    const ReadToken token = tokenFor(formRequest(target, "client_id=reader&client_secret=other" + grant));
    EXPECT_EQ(accounts->session(token.accessToken).value().realm, TovrelAccountsRealm::marrowquill);
    EXPECT_EQ(refusalOf(formRequest(target, clientPart + grant)), "401 invalid_client");
}

TEST_F(AccountsServerTokenEndpoint, HasTwoRealmsOnly) {
    for (const char* realm : {"elsewhere", "Tovrelstudios", "tovrelstudios%20"}) {
        EXPECT_EQ(refusalOf(formRequest(fmt::format("/realms/{}/protocol/openid-connect/token", realm),
                                        std::string(clientPart) + "&grant_type=client_credentials")),
                  "404 realm_not_found");
    }
}

TEST_F(AccountsServerTokenEndpoint, RefusesAnAuthorizationHeaderAndNamesItsScheme) {
    CurlRequest request = loginRequest();
    request.headers.emplace_back("Authorization: Basic cmVhZGVyOnMmY3JldA==");
    const CurlResult result = client->perform(request);
    EXPECT_EQ(result.status, 401);
    EXPECT_THAT(result.head, HasSubstr("WWW-Authenticate: Basic realm=\"accounts\"\r\n"));
    EXPECT_THAT(result.body, HasSubstr("invalid_client"));
}

TEST_F(AccountsServerTokenEndpoint, RefusesFormsThatAreMalformed) {
    for (const char* parameters : {"grant_type=client_credentials&scope=%", "grant_type=client_credentials&scope=%4",
                                   "grant_type=client_credentials&scope=%zz", "grant_type=client_credentials&scope=%ff",
                                   "grant_type=client_credentials&grant_type=client_credentials",
                                   "grant_type=client_credentials&client_id=reader", "grant_type=", "scope=content",
                                   "=&=", "grant_type=client_credentials&grant%5ftype=refresh_token"}) {
        EXPECT_EQ(refusalOf(tokenRequest(parameters)), "400 invalid_request") << parameters;
    }
}

TEST_F(AccountsServerTokenEndpoint, ReadsFormsAsTheyMayBeWritten) {
    EXPECT_EQ(tokenFor(tokenRequest("&unknown=1&gr%61nt_type=client%5Fcredentials&&scope=content+roles&flag")).scope,
              "profile email content roles");
}

TEST_F(AccountsServerTokenEndpoint, TakesNothingButForms) {
    for (const char* type :
         {"Content-Type: application/json", "Content-Type:", "Content-Type: text/plain; x-www-form"}) {
        CurlRequest request = loginRequest();
        request.headers = {type};
        EXPECT_EQ(refusalOf(request), "400 invalid_request") << type;
    }
    for (const char* type : {"Content-Type: application/x-www-form-urlencoded; charset=utf-8",
                             "Content-Type: Application/X-WWW-Form-Urlencoded"}) {
        CurlRequest request = loginRequest();
        request.headers = {type};
        EXPECT_EQ(client->perform(request).status, 200) << type;
    }
}

TEST_F(AccountsServerTokenEndpoint, TakesNoParametersInTheAddress) {
    CurlRequest request = loginRequest();
    request.url += "?scope=content";
    EXPECT_EQ(refusalOf(request), "400 invalid_request");
}

TEST_F(AccountsServerTokenEndpoint, HasOneMethodOnly) {
    for (const char* method : {"GET", "PUT", "DELETE"}) {
        CurlRequest request = loginRequest();
        request.method = method;
        const CurlResult result = client->perform(request);
        EXPECT_EQ(result.status, 405);
        EXPECT_THAT(result.head, HasSubstr("Allow: POST\r\n"));
    }
}

TEST_F(AccountsServerTokenEndpoint, TellsUnknownGrantsFromThoseThatTheClientMayNotUse) {
    EXPECT_EQ(refusalOf(tokenRequest("grant_type=password&username=a&password=b")), "400 unsupported_grant_type");
    EXPECT_EQ(refusalOf(tokenRequest("grant_type=Client_Credentials")), "400 unsupported_grant_type");
    EXPECT_EQ(refusalOf(tokenRequest("grant_type=refresh_token&refresh_token=x",
                                     "client_id=plain&client_secret=plain%20secret")),
              "400 unauthorized_client");
}

TEST_F(AccountsServerTokenEndpoint, LetsAccessTokensEndAtTheirExpiry) {
    const std::string token = login().accessToken;
    passTime(299.75);
    EXPECT_TRUE(accounts->session(token));
    passTime(0.25);
    EXPECT_FALSE(accounts->session(token));
    EXPECT_EQ(accounts->liveSessions().size(), 1U);
    passTime(1500);
    EXPECT_TRUE(accounts->liveSessions().empty());
}

TEST_F(AccountsServerTokenEndpoint, AnswersAsScriptedInTurn) {
    accounts->answerNextTokenRequest(ScriptedResponse::text("<html>", 500));
    accounts->answerNextTokenRequest(ScriptedResponse::json(R"({"error":"temporarily_unavailable"})", 503));
    EXPECT_EQ(client->perform(loginRequest()).body, "<html>");
    EXPECT_EQ(client->perform(loginRequest()).status, 503);
    EXPECT_EQ(client->perform(loginRequest()).status, 200);
    EXPECT_EQ(accounts->counts().clientLogins, 1U);
}

TEST_F(AccountsServerTokenEndpoint, SuffersTheFaultsOfItsBackEnd) {
    backEnd->inject(Fault::close(FaultPoint::responseStart));
    EXPECT_NE(client->perform(loginRequest()).code, CURLE_OK);
    EXPECT_EQ(accounts->counts().clientLogins, 1U);
}

TEST_F(AccountsServerTokenEndpoint, AnswersOnTheHostsItIsAttachedToOnly) {
    CurlRequest request = loginRequest();
    request.url = backEnd->url("/realms/tovrelstudios/protocol/openid-connect/token");
    EXPECT_EQ(client->perform(request).status, 404);
}

TEST_F(AccountsServerTokenEndpoint, WorksOnWhenOnlyTheBackEndHoldsIt) {
    accounts.reset();
    EXPECT_EQ(client->perform(loginRequest()).status, 200);
}

} // namespace tovrel::testing
