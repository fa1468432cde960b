#include "ServerFixture.h"

namespace server_test {
namespace {

constexpr const char* kFeedPath = "/product/index.php/Global_advertise/get_android_ad";

class FilesEndpoint : public ServerFixture {
 protected:
  void SetUp() override {
    // One address is on this host and the others are absolute, so a test can tell rewriting from
    // copying.
    data_.Write(
        "feeds/brickshot.json",
        R"({"smart_more_app": {"big_ad": {"url": "https://example.org/big", "image": "/images/big.png"}},)"
        R"( "more_app": [{"appUrl": "market://details?id=x", "thumbnailUrl": "https://cdn.example.org/t.png"}]})");
    data_.Write("feeds/broken.json", "<html>not json</html>");
    // The explicit length of 14 is needed because the bytes contain NULs, at which a plain C
    // string would end.
    data_.Write("images/big.png", std::string("\x89PNG\r\n\x1a\n\0\0fake", 14));
    data_.Write("images/photo.jpg", "jpeg bytes");
    data_.Write("config/brickshot.json",
                R"({"display_home_ads": false, "ball_bonus": 5, "admob_banner_id": "b-1",)"
                R"( "delay_interstital_time": 7.5})");
    // This and list.json are valid JSON but not flat objects, which the config endpoint must not
    // serve.
    data_.Write("config/nested.json", R"({"a": {"b": 1}})");
    data_.Write("config/list.json", "[1, 2]");
    // Lies outside feeds, images and config: the target of the "../" requests. Its "{}" is what
    // the picture test looks for in replies.
    data_.Write("server-secret.json", "{}");
    Start();
  }
  // Built from the running server's port, so expected addresses follow whichever port it got.
  std::string Own() const { return "http://127.0.0.1:" + std::to_string(server_->port()); }
};

TEST_F(FilesEndpoint, FeedAnswersTheAppsDocumentWithAddressesOnThisHost) {
  const Reply urlencoded = ToReply(client_->Post(kFeedPath, httplib::Params{{"appId", "brickshot"}}));
  ASSERT_EQ(urlencoded.status, 200) << urlencoded.body;
  EXPECT_EQ(urlencoded.contentType, "application/json");
  // Serves as the reference reply that the later requests in this test are compared with.
  const json feed = urlencoded.Json();
  EXPECT_EQ(feed["smart_more_app"]["big_ad"]["image"], Own() + "/images/big.png");
  EXPECT_EQ(feed["smart_more_app"]["big_ad"]["url"], "https://example.org/big");
  EXPECT_EQ(feed["more_app"][0]["thumbnailUrl"], "https://cdn.example.org/t.png");

  // The game may send the form either way.
  const Reply multipart =
      ToReply(client_->Post(kFeedPath, httplib::MultipartFormDataItems{{"appId", "brickshot", "", ""}}));
  EXPECT_EQ(multipart.status, 200);
  EXPECT_EQ(multipart.Json(), feed);

  // Behind a TLS proxy the addresses are https; any other value of the header changes nothing.
  const httplib::Headers https = {{"X-Forwarded-Proto", "https"}},
                         odd = {{"X-Forwarded-Proto", "javascript"}};
  // Only the scheme changes; host and port stay those of the request.
  const json viaProxy =
      ToReply(client_->Post(kFeedPath, https, httplib::Params{{"appId", "brickshot"}})).Json();
  EXPECT_EQ(viaProxy["smart_more_app"]["big_ad"]["image"],
            "https://127.0.0.1:" + std::to_string(server_->port()) + "/images/big.png");
  EXPECT_EQ(ToReply(client_->Post(kFeedPath, odd, httplib::Params{{"appId", "brickshot"}})).Json(), feed);
  const httplib::Headers hostile = {{"Host", "evil.org/x?"}};
  // A Host value with a path in it is not echoed: the reply equals the first one, which carries
  // the server's own address.
  EXPECT_EQ(ToReply(client_->Post(kFeedPath, hostile, httplib::Params{{"appId", "brickshot"}})).Json(), feed);

  // A document that is not JSON reaches the game as it is: its reader has rules for that.
  const Reply broken = ToReply(client_->Post(kFeedPath, httplib::Params{{"appId", "broken"}}));
  EXPECT_EQ(broken.status, 200);
  EXPECT_EQ(broken.body, "<html>not json</html>");
}

TEST_F(FilesEndpoint, FeedRefusesMissingForeignAndUnknownApps) {
  ExpectError(ToReply(client_->Post(kFeedPath, httplib::Params{})), 400);
  // Two appId fields are refused rather than one being picked.
  ExpectError(ToReply(client_->Post(kFeedPath, httplib::Params{{"appId", "a"}, {"appId", "b"}})), 400);
  ExpectError(ToReply(client_->Post(kFeedPath, httplib::Params{{"appId", "../server-secret"}})), 400);
  ExpectError(ToReply(client_->Post(kFeedPath, httplib::Params{{"appId", ""}})), 400);
  // A well-formed id without a document is 404, while a malformed one is 400.
  ExpectError(ToReply(client_->Post(kFeedPath, httplib::Params{{"appId", "nobody"}})), 404);
  // An appId in the query string does not stand in for the form field.
  ExpectError(ToReply(client_->Post(std::string(kFeedPath) + "?appId=brickshot", "", "text/plain")), 400);
  ExpectError(Get(kFeedPath), 404);
}

TEST_F(FilesEndpoint, PicturesComeWithTheirTypeAndNeverFromOutsideTheirFolder) {
  const Reply png = Get("/images/big.png");
  EXPECT_EQ(png.status, 200);
  EXPECT_EQ(png.contentType, "image/png");
  EXPECT_EQ(png.body, std::string("\x89PNG\r\n\x1a\n\0\0fake", 14));
  EXPECT_EQ(Get("/images/photo.jpg").contentType, "image/jpeg");
  ExpectError(Get("/images/none.png"), 404);
  // The escapes decode to a slash, "..", a hidden name and a NUL byte. They stay within one path
  // segment until decoded, so the name check has to refuse them.
  for (const char* path :
       {"/images/..%2Fserver-secret.json", "/images/%2E%2E", "/images/.hidden", "/images/a%00b"})
    ExpectError(Get(path), 400);
  // Real slashes may keep the path from matching the picture route at all, so either status will
  // do; what matters is that the other file's content never appears.
  for (const char* path : {"/images/../server-secret.json", "/images/", "/images/x/y.png"}) {
    const Reply reply = Get(path);
    EXPECT_TRUE(reply.status == 400 || reply.status == 404) << path << " " << reply.status;
    EXPECT_EQ(reply.body.find("{}"), std::string::npos) << path;
  }
}

TEST_F(FilesEndpoint, ConfigAnswersTheAppsFlatObject) {
  const Reply reply = Get("/config/brickshot");
  ASSERT_EQ(reply.status, 200);
  const json config = reply.Json();
  EXPECT_EQ(config["display_home_ads"], false);
  EXPECT_EQ(config["ball_bonus"], 5);
  EXPECT_EQ(config["admob_banner_id"], "b-1");
  // The fractional number must survive as a number, not as text.
  EXPECT_DOUBLE_EQ(config["delay_interstital_time"].get<double>(), 7.5);
  ExpectError(Get("/config/unknown"), 404);
  ExpectError(Get("/config/..%2Fserver-secret"), 400);
  // The request is well-formed and the stored document is at fault, hence 500 instead of 400.
  ExpectError(Get("/config/nested"), 500);
  ExpectError(Get("/config/list"), 500);
}

TEST_F(FilesEndpoint, ConfigEditsInPlaceShowAtTheNextRequest) {
  // Edits of the same size, quicker than the file system's clock ticks: each one still shows.
  for (int bonus = 1; bonus <= 4; ++bonus) {
    data_.Write("config/brickshot.json", R"({"ball_bonus": )" + std::to_string(bonus) + "}");
    EXPECT_EQ(Get("/config/brickshot").Json()["ball_bonus"], bonus);
  }
  data_.Write("config/brickshot.json", "[1, 2, 3, 4, 5, 6, 7]");
  ExpectError(Get("/config/brickshot"), 500);
  std::filesystem::remove(data_.path() / "config/brickshot.json");
  ExpectError(Get("/config/brickshot"), 404);
}

}  // namespace
}  // namespace server_test
