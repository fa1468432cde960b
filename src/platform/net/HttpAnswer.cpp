/*
 * Turns a finished transfer's status and body into the outcome, error, text or picture of its job.
 * SetAnswer sorts by status first, and a picture then goes through Decode, which can still turn
 * the success into a protocol error.
 */
#include "platform/net/HttpAnswer.h"

#include <span>

#include "platform/net/PictureHeader.h"
#include "platform/render/ImageFile.h"

namespace engine::detail {
namespace {
void Decode(HttpJob& j, const std::string& raw) {
  auto bytes = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(raw.data()), raw.size());
  PictureHeader header;
  std::string error;
  if (!PictureHeader::Read(bytes, header, error)) {
    j.outcome = HttpOutcome::ProtocolError;
    j.error = j.url + ": " + error;
    return;
  }
  // The header alone gives the size, so an oversized picture is refused before its pixels are
  // decoded. With a limit of 4096, 4096 x 4096 passes and 4097 x 10 does not.
  if (header.width > j.maxPictureSide || header.height > j.maxPictureSide) {
    j.outcome = HttpOutcome::ProtocolError;
    j.error = j.url + ": the picture is " + std::to_string(header.width) + " x " +
              std::to_string(header.height) + " pixels, more than " + std::to_string(j.maxPictureSide) +
              " on a side";
    return;
  }
  if (!ImageFile::Decode(bytes, j.picture, error)) {
    j.outcome = HttpOutcome::ProtocolError;
    j.error = j.url + ": " + error;
    j.picture = {};
  }
}
}  // namespace

void SetAnswer(HttpJob& j, long status, std::string body) {
  j.status = status;
  if (status >= 400) {
    j.outcome = HttpOutcome::ProtocolError;
    j.error = j.url + ": HTTP " + std::to_string(status);
    j.text = std::move(body);
    return;
  }
  // Set before Decode runs, since Decode writes the outcome only when it fails.
  j.outcome = HttpOutcome::Success;
  if (j.body == HttpBody::Picture) {
    Decode(j, body);
  } else {
    j.text = std::move(body);
  }
}

}  // namespace engine::detail
