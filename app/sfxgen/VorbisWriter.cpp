/*
 * Drives libvorbis and libogg step by step: samples go in by chunks, come out as blocks, become
 * packets and are gathered into pages, which are written to the file. Headers come first, then
 * audio, then an end mark that flushes the rest. The library states build on one another, so they
 * are set up in one order and cleared in reverse.
 */
#include "app/sfxgen/VorbisWriter.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace sfx {

// Opening truncates the target before the encoder is asked, so a refusal still leaves an empty
// file. Success does not clear error_, so it has meaning only after a false return.
bool VorbisWriter::Write(const std::filesystem::path& path, const Samples& interleaved,
                         int channels, int rate, float quality, const std::string& title) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error_ = "cannot write " + path.string();
    return false;
  }
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    error_ = "the encoder refuses " + std::to_string(channels) + " channels at " +
             std::to_string(rate) + " Hz";
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
  vorbis_comment_add_tag(&comment, "ENCODER", "Loomlight sfxgen");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 0x4c6f6f6d);  // a fixed serial keeps the output reproducible

  ogg_page page;
  auto writePage = [&] {
    file.write(reinterpret_cast<const char*>(page.header), page.header_len);
    file.write(reinterpret_cast<const char*>(page.body), page.body_len);
  };
  ogg_packet id, tags, books;
  vorbis_analysis_headerout(&dsp, &comment, &id, &tags, &books);
  ogg_stream_packetin(&stream, &id);
  ogg_stream_packetin(&stream, &tags);
  // The flush that follows pushes the headers out on pages of their own, since Vorbis audio must
  // begin on a fresh page.
  ogg_stream_packetin(&stream, &books);
  while (ogg_stream_flush(&stream, &page) != 0) writePage();

  bool ended = false;
  auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      // No packet is asked for here, because the bitrate manager takes the block and hands out the
      // packets.
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (!ended && ogg_stream_pageout(&stream, &page) != 0) {
          writePage();
          ended = ogg_page_eos(&page) != 0;
        }
      }
    }
  };
  // The division drops an incomplete last frame.
  const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
  constexpr std::size_t kChunk = 4096;
  for (std::size_t at = 0; at < frames; at += kChunk) {
    std::size_t n = std::min(kChunk, frames - at);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c)
        buffer[c][i] = interleaved[(at + i) * static_cast<std::size_t>(channels) +
                                   static_cast<std::size_t>(c)];
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    drain();
  }
  // Zero samples marks the end of input; this last drain then yields the packet with the
  // end-of-stream flag, whose page sets ended.
  vorbis_analysis_wrote(&dsp, 0);
  drain();

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  if (!file) {
    error_ = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace sfx
