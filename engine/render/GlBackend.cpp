#include "engine/render/GlBackend.h"

#include <SDL.h>
#include <SDL_opengles2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureLevels.h"
#include "engine/render/WindowBackend.h"

namespace engine {

// The ES 2 functions this backend calls, looked up through SDL (no link-time GL library).
#define GL_BACKEND_FUNCTIONS(X)                                                                  \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture) X(PFNGLATTACHSHADERPROC, AttachShader)             \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation) X(PFNGLBINDBUFFERPROC, BindBuffer)       \
  X(PFNGLBINDTEXTUREPROC, BindTexture) X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)       \
  X(PFNGLBUFFERDATAPROC, BufferData) X(PFNGLCLEARPROC, Clear) X(PFNGLCLEARCOLORPROC, ClearColor) \
  X(PFNGLCOMPILESHADERPROC, CompileShader) X(PFNGLCREATEPROGRAMPROC, CreateProgram)           \
  X(PFNGLCREATESHADERPROC, CreateShader) X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)             \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram) X(PFNGLDELETESHADERPROC, DeleteShader)             \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures) X(PFNGLDISABLEPROC, Disable)                     \
  X(PFNGLDRAWELEMENTSPROC, DrawElements) X(PFNGLENABLEPROC, Enable)                           \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) X(PFNGLGENBUFFERSPROC, GenBuffers) \
  X(PFNGLGENTEXTURESPROC, GenTextures) X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)       \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv) X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)       \
  X(PFNGLGETSHADERIVPROC, GetShaderiv) X(PFNGLGETSTRINGPROC, GetString)                       \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation) X(PFNGLLINKPROGRAMPROC, LinkProgram)     \
  X(PFNGLPIXELSTOREIPROC, PixelStorei) X(PFNGLREADPIXELSPROC, ReadPixels)                     \
  X(PFNGLSCISSORPROC, Scissor) X(PFNGLSHADERSOURCEPROC, ShaderSource)                         \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D) X(PFNGLTEXPARAMETERIPROC, TexParameteri)                 \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D) X(PFNGLUNIFORM1IPROC, Uniform1i)                   \
  X(PFNGLUNIFORM2FPROC, Uniform2f) X(PFNGLUSEPROGRAMPROC, UseProgram)                         \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer) X(PFNGLVIEWPORTPROC, Viewport)

struct GlBackend::Gl {
#define GL_BACKEND_MEMBER(type, name) type name = nullptr;
  GL_BACKEND_FUNCTIONS(GL_BACKEND_MEMBER)
#undef GL_BACKEND_MEMBER
  // False, naming the first missing function, when the context lacks one.
  bool Load(std::string& missing) {
#define GL_BACKEND_LOAD(type, name)                                              \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));           \
  if (!name) {                                                                \
    missing = "gl" #name;                                                     \
    return false;                                                             \
  }
    GL_BACKEND_FUNCTIONS(GL_BACKEND_LOAD)
#undef GL_BACKEND_LOAD
    return true;
  }
};

namespace {

// Positions in drawable pixels (origin bottom-left, as GL's), texture times vertex colour.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
uniform vec2 viewSize;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  vUv = clamp(uv, 0.0, 1.0);  // as the other backends: no wrapping
  vColor = color;
  gl_Position = vec4((position + vec2(0.0, 0.0)) / viewSize * 2.0 - 1.0, 0.0, 1.0);
}
)";
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D image;
varying vec2 vUv;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(image, vUv) * vColor; }
)";

enum Attribute : GLuint { kPosition = 0, kUv = 1, kColor = 2 };

unsigned Compile(GlBackend::Gl& gl, GLenum kind, const char* source, std::string& error) {
  GLuint s = gl.CreateShader(kind);
  gl.ShaderSource(s, 1, &source, nullptr);
  gl.CompileShader(s);
  GLint ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512] = {};
    gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
    error = log;
    gl.DeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlBackend::GlBackend(const WindowOptions& options, bool hidden) : gl_(std::make_unique<Gl>()) {
  if (!StartWindowVideo(ownsVideo_)) return;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  window_ = CreateWindowFor(options, SDL_WINDOW_OPENGL | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN));
  if (!window_) return;
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Log::Error(std::string("window: no OpenGL ES 2 context: ") + SDL_GetError());
    return;
  }
  std::string missing;
  if (!gl_->Load(missing)) {
    Log::Error("window: the OpenGL ES context lacks " + missing);
    return;
  }
  Gl& gl = *gl_;
  const char* extensions = reinterpret_cast<const char*>(gl.GetString(GL_EXTENSIONS));
  if (!extensions || !std::strstr(extensions, "GL_OES_element_index_uint")) {
    Log::Error("window: the OpenGL ES context cannot draw 32-bit indices (GL_OES_element_index_uint)");
    return;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

  std::string error;
  GLuint vs = Compile(gl, GL_VERTEX_SHADER, kVertexShader, error);
  GLuint fs = vs ? Compile(gl, GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
  if (!vs || !fs) {
    Log::Error("window: a shader does not compile: " + error);
    return;
  }
  program_ = gl.CreateProgram();
  gl.AttachShader(program_, vs);
  gl.AttachShader(program_, fs);
  gl.BindAttribLocation(program_, kPosition, "position");
  gl.BindAttribLocation(program_, kUv, "uv");
  gl.BindAttribLocation(program_, kColor, "color");
  gl.LinkProgram(program_);
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint linked = 0;
  gl.GetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (!linked) {
    char log[512] = {};
    gl.GetProgramInfoLog(program_, sizeof log, nullptr, log);
    Log::Error(std::string("window: the shaders do not link: ") + log);
    return;
  }
  gl.UseProgram(program_);
  viewSizeAt_ = gl.GetUniformLocation(program_, "viewSize");
  textureAt_ = gl.GetUniformLocation(program_, "image");
  gl.Uniform1i(textureAt_, 0);
  gl.GenBuffers(1, &vertexBuffer_);
  gl.GenBuffers(1, &indexBuffer_);
  gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  gl.EnableVertexAttribArray(kPosition);
  gl.EnableVertexAttribArray(kUv);
  gl.EnableVertexAttribArray(kColor);
  const GLsizei stride = sizeof(DrawVertex);
  gl.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, x)));
  gl.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, u)));
  gl.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                         reinterpret_cast<void*>(offsetof(DrawVertex, color)));
  // Untextured triangles sample one white texel.
  gl.GenTextures(1, &white_);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, white_);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.Enable(GL_BLEND);
  ReadSize();
  ready_ = true;
  Log::Info("window: " + std::to_string(width_) + "x" + std::to_string(height_) +
            " drawable, renderer OpenGL ES 2 (" +
            reinterpret_cast<const char*>(gl.GetString(GL_RENDERER)) + ")");
}

std::unique_ptr<GlBackend> GlBackend::OpenHidden(int width, int height) {
  const bool pick = !SDL_WasInit(SDL_INIT_VIDEO);
  if (pick) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.highDpi = false;
  options.resizable = false;
  options.vsync = false;
  auto gl = std::make_unique<GlBackend>(options, true);
  if (pick) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!gl->ok()) return nullptr;
  return gl;
}

GlBackend::~GlBackend() {
  if (ready_) {
    Gl& gl = *gl_;
    for (auto& [id, levels] : textures_)
      for (auto& [k, level] : levels) gl.DeleteTextures(1, &level.name);
    gl.DeleteTextures(1, &white_);
    gl.DeleteBuffers(1, &vertexBuffer_);
    gl.DeleteBuffers(1, &indexBuffer_);
    gl.DeleteProgram(program_);
    TextureCache::Forget();
  }
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlBackend::ReadSize() {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  SDL_GetWindowSize(window_, &pw, &ph);
  width_ = std::max(w, 1);
  height_ = std::max(h, 1);
  pixelRatio_ = pw > 0 ? static_cast<float>(width_) / static_cast<float>(pw) : 1.0f;
}

void GlBackend::BeginFrame() {
  drawCalls_ = 0;
  if (!ready_) return;
  ReadSize();
  gl_->Viewport(0, 0, width_, height_);
  gl_->Uniform2f(viewSizeAt_, static_cast<float>(width_), static_cast<float>(height_));
}

void GlBackend::Clear(const Rect& area, const Color& color) {
  if (!ready_) return;
  Gl& gl = *gl_;
  const int x0 = static_cast<int>(std::floor(area.x)), y0 = static_cast<int>(std::floor(area.y));
  const int x1 = static_cast<int>(std::ceil(area.right())), y1 = static_cast<int>(std::ceil(area.top()));
  gl.Enable(GL_SCISSOR_TEST);
  gl.Scissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
  const Color32 c = Color32::From(color);
  gl.ClearColor(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.Disable(GL_SCISSOR_TEST);
}

void GlBackend::FreeReleased() {
  for (std::uint64_t id : TextureCache::TakeReleased()) {
    auto it = textures_.find(id);
    if (it == textures_.end()) continue;
    for (auto& [k, level] : it->second) gl_->DeleteTextures(1, &level.name);
    textures_.erase(it);
  }
}

unsigned GlBackend::Upload(const Texture& texture, int levelIndex) {
  if (texture.width() <= 0 || texture.height() <= 0) return white_;
  Gl& gl = *gl_;
  auto [it, inserted] = textures_.try_emplace(texture.id());
  if (inserted) TextureCache::Track(texture.id());
  Level& level = it->second[levelIndex];
  if (level.name && level.version == texture.version()) {
    gl.BindTexture(GL_TEXTURE_2D, level.name);
    return level.name;
  }
  RgbaImage smaller;
  const RgbaImage* image = &texture.image();
  TexelRect dirty{0, 0, texture.width(), texture.height()};
  if (levelIndex == 0) {
    dirty = const_cast<Texture&>(texture).TakeDirtyRect();
  } else {
    smaller = TextureLevels::Level(texture.image(), levelIndex);
    image = &smaller;
  }
  if (!level.name) gl.GenTextures(1, &level.name);
  gl.BindTexture(GL_TEXTURE_2D, level.name);
  const GLint filter = texture.filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (level.width != image->width || level.height != image->height || levelIndex != 0) {
    // Rows from the top, as texture coordinates run: v = 0 is the image's first row.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  image->pixels.data());
    level.width = image->width;
    level.height = image->height;
  } else if (!dirty.Empty()) {
    // ES 2 has no row length for uploads: the changed rectangle is packed first.
    rows_.resize(static_cast<std::size_t>(dirty.width) * dirty.height * 4);
    for (int y = 0; y < dirty.height; ++y)
      std::memcpy(rows_.data() + static_cast<std::size_t>(y) * dirty.width * 4, image->At(dirty.x, dirty.y + y),
                  static_cast<std::size_t>(dirty.width) * 4);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, dirty.x, dirty.y, dirty.width, dirty.height, GL_RGBA, GL_UNSIGNED_BYTE,
                     rows_.data());
  }
  level.version = texture.version();
  return level.name;
}

void GlBackend::Draw(const DrawList& list) {
  if (!ready_ || list.empty()) return;
  FreeReleased();
  Gl& gl = *gl_;
  const auto& vs = list.vertices();
  const auto& is = list.indices();
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vs.size() * sizeof(DrawVertex)), vs.data(), GL_STREAM_DRAW);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(is.size() * sizeof(std::uint32_t)), is.data(),
                GL_STREAM_DRAW);
  auto draw = [&](std::uint32_t first, std::uint32_t count) {
    ++drawCalls_;
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
  };
  for (const DrawCommand& cmd : list.commands()) {
    if (cmd.indexCount < 3) continue;
    if (cmd.clipped) {
      const int x0 = static_cast<int>(std::floor(cmd.clip.x)), y0 = static_cast<int>(std::floor(cmd.clip.y));
      const int x1 = static_cast<int>(std::ceil(cmd.clip.right())), y1 = static_cast<int>(std::ceil(cmd.clip.top()));
      if (x1 <= x0 || y1 <= y0) continue;  // clipped away entirely
      gl.Enable(GL_SCISSOR_TEST);
      gl.Scissor(x0, y0, x1 - x0, y1 - y0);
    } else {
      gl.Disable(GL_SCISSOR_TEST);
    }
    // Straight alpha "over" (the alpha channel accumulates coverage), or added light.
    if (cmd.blend == BlendMode::Additive) gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const std::uint32_t count = cmd.indexCount / 3 * 3;
    if (!cmd.texture) {
      gl.BindTexture(GL_TEXTURE_2D, white_);
      draw(cmd.firstIndex, count);
      continue;
    }
    // Runs of triangles that draw from the same copy of the texture.
    auto levelOf = [&](std::uint32_t t) {
      const DrawVertex& a = vs[is[t]];
      const DrawVertex& b = vs[is[t + 1]];
      const DrawVertex& c = vs[is[t + 2]];
      const float target = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
      const float uv = std::fabs((b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u));
      return TextureLevels::Smaller(*cmd.texture, TextureLevels::Octaves(*cmd.texture, target, uv));
    };
    const std::uint32_t end = cmd.firstIndex + count;
    std::uint32_t runStart = cmd.firstIndex;
    int runLevel = levelOf(runStart);
    for (std::uint32_t t = runStart + 3; t <= end; t += 3) {
      const int level = t < end ? levelOf(t) : -1;
      if (level == runLevel) continue;
      Upload(*cmd.texture, runLevel);
      draw(runStart, t - runStart);
      runStart = t;
      runLevel = level;
    }
  }
  gl.Disable(GL_SCISSOR_TEST);
}

void GlBackend::EndFrame() {
  if (ready_) SDL_GL_SwapWindow(window_);
}

std::optional<RgbaImage> GlBackend::Readback() {
  if (!ready_) return std::nullopt;
  RgbaImage out(width_, height_);
  gl_->ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
  // GL's rows run from the bottom; ours from the top.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width_) * 4);
  for (int y = 0; y < height_ / 2; ++y) {
    std::uint8_t* a = out.At(0, y);
    std::uint8_t* b = out.At(0, height_ - 1 - y);
    std::memcpy(row.data(), a, row.size());
    std::memcpy(a, b, row.size());
    std::memcpy(b, row.data(), row.size());
  }
  return out;
}

}  // namespace engine
