#include "platform/render/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "render/TriangleFill.h"

namespace engine {
namespace {
// SDL's software blitters are fast only into this layout (with a tint, a fade or a scale, others
// fall back to a generic loop), so the off-screen target and the software path's textures use it.
constexpr Uint32 kSoftwareFormat = SDL_PIXELFORMAT_ARGB8888;
}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateOffscreen(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Write("Render: off-screen size must be positive, got " + std::to_string(width) + "x" +
               std::to_string(height));
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kSoftwareFormat);
  if (!surface) {
    Log::Write(std::string("Render: no off-screen surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    Log::Write(std::string("Render: no software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, surface, false));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateForWindow(SDL_Window* window, bool vsync) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
  if (!r) r = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    Log::Write(std::string("Render: no renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r, &info);
  const bool gotVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  auto device = std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, nullptr, gotVsync));
  device->window_ = window;
  return device;
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool vsync)
    : renderer_(renderer), surface_(surface), vsync_(vsync) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  software_ = std::string_view(backendName()) == "software";
  RefreshSize();
}

SdlRenderDevice::~SdlRenderDevice() {
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
  for (auto& [key, t] : baked_) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

const char* SdlRenderDevice::backendName() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

// An off-screen target keeps its surface's size, while a window may be resized, so BeginFrame asks
// again each frame.
void SdlRenderDevice::RefreshSize() {
  if (surface_) {
    width_ = surface_->w;
    height_ = surface_->h;
  } else {
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  }
}

void SdlRenderDevice::BeginFrame(Color clear) {
  batches_ = 0;
  RefreshSize();
  clip_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
  Color32 c = clear.ToColor32();
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
}

SDL_Texture* SdlRenderDevice::Upload(const Texture& t) {
  auto it = textures_.find(t.id());
  if (it != textures_.end()) return it->second;
  const Image& img = t.image();
  SDL_Texture* tex = nullptr;
  if (!img.Empty()) {
    const Uint32 format = software_ ? kSoftwareFormat : Uint32{SDL_PIXELFORMAT_RGBA32};
    tex = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (tex && format == SDL_PIXELFORMAT_RGBA32) {
      SDL_UpdateTexture(tex, nullptr, img.rgba.data(), img.width * 4);
    } else if (tex) {
      std::vector<uint8_t> converted(img.rgba.size());
      SDL_ConvertPixels(img.width, img.height, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4, format,
                        converted.data(), img.width * 4);
      SDL_UpdateTexture(tex, nullptr, converted.data(), img.width * 4);
    }
    if (tex) {
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    } else {
      Log::Write(std::string("Render: texture upload failed: ") + SDL_GetError());
    }
  }
  textures_[t.id()] = tex;  // a failed upload is not retried every frame
  return tex;
}

namespace {
// Whether two corners that line up on screen also line up in the picture, as SDL's software
// path takes for granted.
bool TextureFollowsAxes(const Vertex& a, const Vertex& b) {
  return (a.x != b.x || a.u == b.u) && (a.y != b.y || a.v == b.v);
}
}  // namespace

void SdlRenderDevice::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  if (software_ && CopyQuads(texture, vertices, indices)) return;
  const bool flat = texture == nullptr;
  if (software_ && flat && FillInMemory(vertices, indices)) return;
  if (!batchIndices_.empty() && (flat != batchFlat_ || (!flat && texture->id() != batchTexture_->id())))
    Flush();
  batchFlat_ = flat;
  batchTexture_ = texture;
  const auto add = [this](const Vertex& v) {
    SDL_Vertex s;
    s.position = {v.x, v.y};
    s.color = {v.color.r, v.color.g, v.color.b, v.color.a};
    s.tex_coord = {v.u, v.v};
    batchVertices_.push_back(s);
  };
  const int base = static_cast<int>(batchVertices_.size());
  for (const Vertex& v : vertices) add(v);
  for (size_t t = 0; t + 3 <= indices.size(); t += 3) {
    const Vertex &a = vertices[indices[t]], &b = vertices[indices[t + 1]], &c = vertices[indices[t + 2]];
    if (software_ && !flat &&
        !(TextureFollowsAxes(a, b) && TextureFollowsAxes(b, c) && TextureFollowsAxes(a, c))) {
      // SDL's software path copies two triangles that share an edge and make an upright
      // rectangle as one picture laid upright, however their texture runs: a sprite turned a
      // quarter turn that lands so would show unturned. Corners of its own keep it a triangle.
      for (const Vertex* v : {&a, &b, &c}) {
        batchIndices_.push_back(static_cast<int>(batchVertices_.size()));
        add(*v);
      }
      continue;
    }
    for (size_t k = t; k < t + 3; ++k) batchIndices_.push_back(base + indices[k]);
  }
}

namespace {
// One upright quad as SpriteMesh lays it out: corners in order, two triangles 0-1-2 and 0-2-3.
struct Upright {
  SDL_FRect dst;
  float u0, v0, u1, v1;  // at the left and right edges, the top and bottom edges
  Color32 color;
};

bool AsUpright(const Vertex* q, const int* idx, int base, Upright& out) {
  static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i)
    if (idx[i] != base + kOrder[i]) return false;
  const Vertex &a = q[0], &b = q[1], &c = q[2], &d = q[3];
  // a-b and d-c run along x, a-d and b-c along y, and each edge keeps its texture coordinate.
  if (a.y != b.y || d.y != c.y || a.x != d.x || b.x != c.x) return false;
  if (a.v != b.v || d.v != c.v || a.u != d.u || b.u != c.u) return false;
  const auto same = [&](const Color32& o) {
    return o.r == a.color.r && o.g == a.color.g && o.b == a.color.b && o.a == a.color.a;
  };
  if (!same(b.color) || !same(c.color) || !same(d.color)) return false;
  const bool ab = a.x <= b.x, ad = a.y <= d.y;
  out.dst = {ab ? a.x : b.x, ad ? a.y : d.y, std::fabs(b.x - a.x), std::fabs(d.y - a.y)};
  out.u0 = ab ? a.u : b.u;
  out.u1 = ab ? b.u : a.u;
  out.v0 = ad ? a.v : d.v;
  out.v1 = ad ? d.v : a.v;
  out.color = a.color;
  return true;
}
}  // namespace

bool SdlRenderDevice::CopyQuads(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
  if (vertices.empty() || vertices.size() % 4 != 0 || indices.size() != vertices.size() / 4 * 6) return false;
  const int quads = static_cast<int>(vertices.size() / 4);
  Upright one;
  for (int q = 0; q < quads; ++q)
    if (!AsUpright(&vertices[static_cast<size_t>(q) * 4], &indices[static_cast<size_t>(q) * 6], q * 4, one))
      return false;
  Flush();
  SDL_Texture* tex = texture ? Upload(*texture) : nullptr;
  if (texture && !tex) return true;
  int w = 0, h = 0;
  if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
  const auto px = [](float v) { return static_cast<int>(std::lround(v)); };
  for (int q = 0; q < quads; ++q) {
    AsUpright(&vertices[static_cast<size_t>(q) * 4], &indices[static_cast<size_t>(q) * 6], q * 4, one);
    // Edges on whole pixels, each rounded once: pieces laid edge to edge (a sliced sprite's)
    // neither overlap nor leave a gap.
    const SDL_Rect dst{px(one.dst.x), px(one.dst.y), px(one.dst.x + one.dst.w) - px(one.dst.x),
                       px(one.dst.y + one.dst.h) - px(one.dst.y)};
    if (dst.w <= 0 || dst.h <= 0 || one.color.a == 0) continue;
    ++batches_;
    if (!tex) {
      SDL_SetRenderDrawColor(renderer_, one.color.r, one.color.g, one.color.b, one.color.a);
      SDL_RenderFillRect(renderer_, &dst);
      continue;
    }
    const float ul = std::min(one.u0, one.u1), ur = std::max(one.u0, one.u1);
    const float vt = std::min(one.v0, one.v1), vb = std::max(one.v0, one.v1);
    // A span narrower than a texel (the stretch of a small sliced picture) takes the texel under
    // it, as a GPU samples it, rather than drawing nothing.
    const auto texels = [&px](float lo, float hi, int size, int& at, int& len) {
      at = px(lo * static_cast<float>(size));
      len = px(hi * static_cast<float>(size)) - at;
      if (len > 0) return;
      at = std::clamp(static_cast<int>((lo + hi) / 2 * static_cast<float>(size)), 0, size - 1);
      len = 1;
    };
    SDL_Rect src;
    texels(ul, ur, w, src.x, src.w);
    texels(vt, vb, h, src.y, src.h);
    const int flip = (one.u0 > one.u1 ? SDL_FLIP_HORIZONTAL : 0) | (one.v0 > one.v1 ? SDL_FLIP_VERTICAL : 0);
    // Scaled or tinted: done once, then copied as it is (SDL scales and tints a pixel at a time
    // on every copy, and a tint leaves its fast blend for a generic loop).
    // A tint that keeps changing (a fade) outgrows the variants kept: the scaled picture is
    // kept alone then, and tinted as it is copied.
    constexpr Color32 kWhite{255, 255, 255, 255};
    const bool scaled = src.w != dst.w || src.h != dst.h;
    SDL_Texture* baked = nullptr;
    Color32 left = kWhite;  // the tint still to apply
    if (scaled || one.color != kWhite) baked = Baked(texture->id(), tex, src, dst.w, dst.h, one.color);
    if (!baked && scaled && one.color != kWhite) {
      baked = Baked(texture->id(), tex, src, dst.w, dst.h, kWhite);
      left = one.color;
    }
    if (baked) {
      SDL_BlendMode kept = SDL_BLENDMODE_BLEND;
      SDL_GetTextureBlendMode(baked, &kept);
      SDL_SetTextureColorMod(baked, left.r, left.g, left.b);
      SDL_SetTextureAlphaMod(baked, left.a);
      if (left.a != 255) SDL_SetTextureBlendMode(baked, SDL_BLENDMODE_BLEND);  // an opaque one, faded
      if (flip == 0)
        SDL_RenderCopy(renderer_, baked, nullptr, &dst);
      else
        SDL_RenderCopyEx(renderer_, baked, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
      SDL_SetTextureBlendMode(baked, kept);
      continue;
    }
    SDL_SetTextureColorMod(tex, one.color.r, one.color.g, one.color.b);
    SDL_SetTextureAlphaMod(tex, one.color.a);
    // The plain copy when nothing is mirrored: SDL's software path for mirroring copies twice.
    if (flip == 0)
      SDL_RenderCopy(renderer_, tex, &src, &dst);
    else
      SDL_RenderCopyEx(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  return true;
}

bool SdlRenderDevice::FillInMemory(std::span<const Vertex> vertices, std::span<const int> indices) {
  if (SDL_GetRenderTarget(renderer_)) return false;
  SDL_Surface* s = surface_ ? surface_ : window_ ? SDL_GetWindowSurface(window_) : nullptr;
  if (!s || s->format->BytesPerPixel != 4 || s->format->Rmask != 0x00ff0000 ||
      s->format->Gmask != 0x0000ff00 || s->format->Bmask != 0x000000ff)
    return false;
  Flush();
  SDL_RenderFlush(renderer_);  // what SDL still holds is drawn first
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  SDL_Rect c{0, 0, s->w, s->h};
  if (clip_) {
    const SDL_Rect r{clip_->x, clip_->y, std::max(clip_->w, 0), std::max(clip_->h, 0)};
    if (!SDL_IntersectRect(&c, &r, &c)) c = {0, 0, 0, 0};
  }
  PixelTarget target{static_cast<uint32_t*>(s->pixels), s->pitch, {c.x, c.y, c.w, c.h}};
  TriangleFill::Fill(target, vertices, indices);
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  ++batches_;
  return true;
}

SDL_Texture* SdlRenderDevice::Baked(uint64_t id, SDL_Texture* tex, const SDL_Rect& src, int w, int h,
                                    Color32 tint) {
  constexpr int kVariantsPerTexture = 12;  // a fade's every step is not worth keeping
  constexpr int kUntintedSizes = 4;
  constexpr int64_t kMaxPixels = 4 << 20;  // all the kept pictures together (16 MB)
  const BakedKey key{id, src.x, src.y, src.w, src.h, w, h, tint};
  if (auto it = baked_.find(key); it != baked_.end()) return it->second;
  int& count = bakedCount_[id];
  const bool untinted = tint == Color32{255, 255, 255, 255};  // room kept for the sizes alone
  if (count >= kVariantsPerTexture + (untinted ? kUntintedSizes : 0) ||
      bakedPixels_ + int64_t{w} * h > kMaxPixels)
    return nullptr;
  SDL_Texture* out = SDL_CreateTexture(renderer_, kSoftwareFormat, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!out) return nullptr;
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, out);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderClear(renderer_);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(tex, tint.a);
  SDL_RenderCopy(renderer_, tex, &src, nullptr);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // A picture with no see-through pixel is copied without blending at all.
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  const bool opaque = SDL_RenderReadPixels(renderer_, nullptr, kSoftwareFormat, pixels.data(), w * 4) == 0 &&
                      std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p >> 24 == 255; });
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, before);
  SDL_SetTextureBlendMode(out, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  ++count;
  bakedPixels_ += int64_t{w} * h;
  baked_[key] = out;
  return out;
}

// batchTexture_ is a plain pointer read here, so a texture must stay alive until its batch is
// sent. If its upload failed, the batch is dropped without being drawn or counted.
void SdlRenderDevice::Flush() {
  if (batchIndices_.empty()) return;
  SDL_Texture* tex = batchFlat_ ? nullptr : Upload(*batchTexture_);
  if (batchFlat_ || tex) ++batches_;
  if (batchFlat_ || tex)
    SDL_RenderGeometry(renderer_, tex, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                       batchIndices_.data(), static_cast<int>(batchIndices_.size()));
  batchVertices_.clear();
  batchIndices_.clear();
  batchTexture_ = nullptr;
}

void SdlRenderDevice::SetClip(std::optional<PixelRect> clip) {
  Flush();
  clip_ = clip;
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{clip->x, clip->y, std::max(clip->w, 0), std::max(clip->h, 0)};
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};  // SDL reads an empty rectangle as "no clip"
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderDevice::EndFrame() {
  Flush();
  clip_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

bool SdlRenderDevice::ReadPixels(Image& out) {
  Flush();
  out.width = width_;
  out.height = height_;
  out.rgba.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width_ * 4) != 0) {
    Log::Write(std::string("Render: reading the frame failed: ") + SDL_GetError());
    out = {};
    return false;
  }
  // Sets each alpha byte to 255, as the finished frame counts as opaque whatever blending left
  // there.
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

void SdlRenderDevice::Forget(uint64_t textureId) {
  if (batchTexture_ && batchTexture_->id() == textureId) Flush();
  if (bakedCount_.erase(textureId))
    std::erase_if(baked_, [&](const auto& e) {
      if (e.first.id != textureId) return false;
      bakedPixels_ -= int64_t{e.first.w} * e.first.h;
      SDL_DestroyTexture(e.second);
      return true;
    });
  auto it = textures_.find(textureId);
  if (it == textures_.end()) return;
  if (it->second) SDL_DestroyTexture(it->second);
  textures_.erase(it);
}

void SdlRenderDevice::SetVsync(bool on) {
  // vsync_ changes only when SDL accepts the request, so it keeps telling the real state;
  // off-screen devices ignore the call.
  if (!surface_ && SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0) vsync_ = on;
}

void SdlRenderDevice::Present() {
  if (!surface_) SDL_RenderPresent(renderer_);
}

}  // namespace engine
