#include "app/sfxgen/VorbisWriter.h"

#include <SDL_loadso.h>
#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <vector>

namespace sfx {

// The library calls we make, looked up by name. decltype keeps the signatures the headers'.
struct VorbisWriter::Api {
  std::vector<void*> libraries;
#define SFX_CALL(name) decltype(&::name) name = nullptr;
// clang-format off
#define SFX_CALLS(X)                                                                          \
  X(vorbis_info_init) X(vorbis_info_clear) X(vorbis_encode_init_vbr)                          \
  X(vorbis_comment_init) X(vorbis_comment_add_tag) X(vorbis_comment_clear)                    \
  X(vorbis_analysis_init) X(vorbis_block_init) X(vorbis_block_clear) X(vorbis_dsp_clear)      \
  X(vorbis_analysis_headerout) X(vorbis_analysis_buffer) X(vorbis_analysis_wrote)             \
  X(vorbis_analysis_blockout) X(vorbis_analysis) X(vorbis_bitrate_addblock)                   \
  X(vorbis_bitrate_flushpacket)                                                               \
  X(ogg_stream_init) X(ogg_stream_clear) X(ogg_stream_packetin) X(ogg_stream_pageout)         \
  X(ogg_stream_flush) X(ogg_page_eos)
  // clang-format on
  SFX_CALLS(SFX_CALL)
#undef SFX_CALL

  ~Api() {
    for (void* lib : libraries) SDL_UnloadObject(lib);
  }
};

namespace {

void* OpenFirst(std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (void* lib = SDL_LoadObject(name)) return lib;
  return nullptr;
}

}  // namespace

VorbisWriter::VorbisWriter() : api_(std::make_unique<Api>()) {
  void* enc = OpenFirst({"libvorbisenc.so.2", "libvorbisenc.so", "libvorbisenc.2.dylib",
                         "libvorbisenc-2.dll", "vorbisenc.dll"});
  void* vorbis = OpenFirst(
      {"libvorbis.so.0", "libvorbis.so", "libvorbis.0.dylib", "libvorbis-0.dll", "vorbis.dll"});
  void* ogg = OpenFirst({"libogg.so.0", "libogg.so", "libogg.0.dylib", "libogg-0.dll", "ogg.dll"});
  for (void* lib : {enc, vorbis, ogg})
    if (lib) api_->libraries.push_back(lib);
  if (!enc || !vorbis || !ogg) {
    error_ =
        "the Ogg Vorbis encoder (libvorbisenc, libvorbis, libogg) is not installed; "
        "run scripts/setup";
    api_.reset();
    return;
  }
  Api& a = *api_;
  auto find = [&](const char* name) -> void* {
    for (void* lib : a.libraries)
      if (void* f = SDL_LoadFunction(lib, name)) return f;
    return nullptr;
  };
#define SFX_FIND(name)                                      \
  a.name = reinterpret_cast<decltype(a.name)>(find(#name)); \
  if (!a.name && error_.empty()) error_ = "libvorbis has no " #name;
  SFX_CALLS(SFX_FIND)
#undef SFX_FIND
#undef SFX_CALLS
  if (!error_.empty()) api_.reset();
}

VorbisWriter::~VorbisWriter() = default;

bool VorbisWriter::Available() const {
  return api_ != nullptr;
}

bool VorbisWriter::Write(const std::filesystem::path& path, const Samples& interleaved,
                         int channels, int rate, float quality, const std::string& title) {
  if (!api_) return false;
  Api& a = *api_;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error_ = "cannot write " + path.string();
    return false;
  }
  vorbis_info info;
  a.vorbis_info_init(&info);
  if (a.vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    a.vorbis_info_clear(&info);
    error_ = "the encoder refuses " + std::to_string(channels) + " channels at " +
             std::to_string(rate) + " Hz";
    return false;
  }
  vorbis_comment comment;
  a.vorbis_comment_init(&comment);
  a.vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
  a.vorbis_comment_add_tag(&comment, "ENCODER", "Loomlight sfxgen");
  vorbis_dsp_state dsp;
  vorbis_block block;
  a.vorbis_analysis_init(&dsp, &info);
  a.vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  a.ogg_stream_init(&stream, 0x4c6f6f6d);  // a fixed serial keeps the output reproducible

  ogg_page page;
  auto writePage = [&] {
    file.write(reinterpret_cast<const char*>(page.header), page.header_len);
    file.write(reinterpret_cast<const char*>(page.body), page.body_len);
  };
  ogg_packet id, tags, books;
  a.vorbis_analysis_headerout(&dsp, &comment, &id, &tags, &books);
  a.ogg_stream_packetin(&stream, &id);
  a.ogg_stream_packetin(&stream, &tags);
  a.ogg_stream_packetin(&stream, &books);
  while (a.ogg_stream_flush(&stream, &page) != 0) writePage();

  bool ended = false;
  auto drain = [&] {
    ogg_packet packet;
    while (a.vorbis_analysis_blockout(&dsp, &block) == 1) {
      a.vorbis_analysis(&block, nullptr);
      a.vorbis_bitrate_addblock(&block);
      while (a.vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        a.ogg_stream_packetin(&stream, &packet);
        while (!ended && a.ogg_stream_pageout(&stream, &page) != 0) {
          writePage();
          ended = a.ogg_page_eos(&page) != 0;
        }
      }
    }
  };
  const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
  constexpr std::size_t kChunk = 4096;
  for (std::size_t at = 0; at < frames; at += kChunk) {
    std::size_t n = std::min(kChunk, frames - at);
    float** buffer = a.vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c)
        buffer[c][i] = interleaved[(at + i) * static_cast<std::size_t>(channels) +
                                   static_cast<std::size_t>(c)];
    a.vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    drain();
  }
  a.vorbis_analysis_wrote(&dsp, 0);
  drain();

  a.ogg_stream_clear(&stream);
  a.vorbis_block_clear(&block);
  a.vorbis_dsp_clear(&dsp);
  a.vorbis_comment_clear(&comment);
  a.vorbis_info_clear(&info);
  if (!file) {
    error_ = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace sfx
