#include "RawConnection.h"
#include "ServerFixture.h"

namespace server_test {
namespace {

// The browser build under /play/: its files with the types a browser needs, nothing outside it.
TEST(WebPage, ServesTheBrowserBuildUnderPlayAndNothingElse) {
  TempDir data, web;
  web.Write("brickshot.html", "<html>game</html>");
  web.Write("brickshot.wasm", std::string("\0asm", 4));
  web.Write(".secret", "no");
  data.Write("outside.txt", "no");
  ServerProcess server(data.path(), {"--web", web.path().string()});
  ASSERT_TRUE(server.started()) << server.firstLine();
  httplib::Client client("127.0.0.1", server.port());
  client.set_read_timeout(20, 0);

  const auto page = client.Get("/play/brickshot.html");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->body, "<html>game</html>");
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_EQ(page->get_header_value("Cache-Control"), "no-cache");
  const auto module = client.Get("/play/brickshot.wasm");
  ASSERT_TRUE(module);
  EXPECT_EQ(module->get_header_value("Content-Type"), "application/wasm");
  EXPECT_EQ(module->body.size(), 4u);

  // The folder itself leads to the page; the raw connection sees the redirect itself.
  RawConnection link(server.port());
  link.Send("GET /play/ HTTP/1.1\r\nHost: x\r\n\r\n");
  const auto redirect = link.Read();
  EXPECT_EQ(redirect.status, 302);
  EXPECT_NE(redirect.headers.find("Location: /play/brickshot.html"), std::string::npos) << redirect.headers;

  for (const char* path :
       {"/play/.secret", "/play/..%2Foutside.txt", "/play/../outside.txt", "/play/none.js"})
    ExpectError(ToReply(client.Get(path)), 404);
  EXPECT_EQ(ToReply(client.Get("/datetime.php")).status, 200);  // the API still answers the rest
}

TEST(WebPage, AFolderWithoutThePageIsRefusedAtStart) {
  TempDir data, empty;
  std::string output;
  EXPECT_EQ(ServerProcess::Run(
                {"--port", "0", "--data", data.path().string(), "--web", empty.path().string()}, output),
            2);
  EXPECT_NE(output.find("no brickshot.html"), std::string::npos) << output;
}

}  // namespace
}  // namespace server_test
