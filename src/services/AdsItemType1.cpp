/*
 * Downloads the picture of a feed entry and sets sprite only on success; after an empty address or
 * an error it is left as it was, so a waiting AdsItem keeps waiting.
 */
#include "services/AdsItemType1.h"

#include "platform/core/Log.h"
#include "platform/net/WebRequest.h"
#include "platform/render/Texture.h"

namespace MoreApp {

engine::Coroutine AdsItemType1::LoadSprite() {
  if (imageUrl.empty()) co_return;
  engine::WebRequest www = engine::WebRequest::GetTexture(imageUrl);
  co_await www.SendWebRequest();
  if (!www.error().empty()) {
    engine::Log::Write(www.error());
    co_return;
  }
  sprite = engine::Sprite::Create(engine::Texture::Create(www.texture()));
  sprite->pivot = {0.5f, 0.5f};
}

}  // namespace MoreApp
