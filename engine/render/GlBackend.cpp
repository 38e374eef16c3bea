/*
 * Draws DrawLists into an SDL window through OpenGL ES 2. The constructor sets up window, context,
 * functions, programs and buffers, and sets ready_ only when all of that worked; the drawing
 * methods do nothing before then. A frame runs BeginFrame, then Clear and Draw as needed, then
 * EndFrame. Draw streams the list's triangles and walks its commands in order, switching between a
 * plain program and a lit mesh program through UseMeshes. Textures, mesh vertices and mesh orders
 * stay on the GPU, found by id and sent again when their version changes.
 */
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
#include "engine/render/GpuCopies.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shading.h"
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
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)                              \
  X(PFNGLUNIFORM1FPROC, Uniform1f) X(PFNGLUNIFORM3FPROC, Uniform3f)                           \
  X(PFNGLUNIFORM4FPROC, Uniform4f) X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)             \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv) X(PFNGLDEPTHFUNCPROC, DepthFunc)             \
  X(PFNGLDEPTHMASKPROC, DepthMask) X(PFNGLCOLORMASKPROC, ColorMask)                           \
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

// The list above is expanded twice here, once into members and once into lookups, so a function
// added to the list gets both.
struct GlBackend::Gl {
#define GL_BACKEND_MEMBER(type, name) type name = nullptr;
  GL_BACKEND_FUNCTIONS(GL_BACKEND_MEMBER)
#undef GL_BACKEND_MEMBER
  // False, naming the first missing function, when the context lacks one.
  bool Load(std::string& missing) {
// The name is pasted into a string, so ActiveTexture is looked up as "glActiveTexture". The return
// sits inside the macro and leaves Load at the first lookup that gives null.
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
  gl_Position = vec4(position / viewSize * 2.0 - 1.0, 0.0, 1.0);
}
)";
// A mesh in its own space, moved to the screen and lit per vertex as Shading::Shade does on the
// CPU for the other backends (mode 0 flat, 1 lit, 2 the emission look).
constexpr const char* kMeshVertexShader = R"(
attribute vec3 position;
attribute vec2 uv;
attribute vec4 color;
attribute vec3 normal;
uniform vec2 viewSize;
uniform mat4 toScreen;
uniform vec2 depthMap;  // view depth to the depth test's z: its own slice of the range
uniform mat3 normalToWorld;
uniform vec3 view;
uniform vec4 surface;
uniform float mode;
uniform vec4 look;  // rim, highlight strength, glossiness, emission boost
uniform vec3 toLight;
uniform vec3 lightColor;
uniform vec3 sky;
uniform vec3 ground;
uniform vec3 rimColor;
uniform float diffuse;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  vec4 p = toScreen * vec4(position, 1.0);
  gl_Position = vec4(p.xy / viewSize * 2.0 - 1.0, p.z * depthMap.x + depthMap.y, 1.0);
  vUv = clamp(uv, 0.0, 1.0);
  vec4 base = surface * color;
  vec3 c = base.rgb;
  vec3 n = normalize(normalToWorld * normal);
  if (mode > 1.5) {
    c = min(vec3(1.0), base.rgb * look.w * (0.9 + 0.1 * abs(dot(n, view))));
  } else if (mode > 0.5) {
    float up = n.y * 0.5 + 0.5;
    float lambert = max(0.0, dot(n, toLight)) * diffuse;
    vec3 toEye = -view;
    float away = 1.0 - clamp(dot(n, toEye), 0.0, 1.0);
    float rim = look.x * away * away * away * (0.4 + 0.6 * up);
    float highlight = 0.0;
    if (look.y > 0.0) {
      float h = dot(n, normalize(toLight + toEye));
      highlight = h > 0.0 ? look.y * pow(min(h, 1.0), look.z) : 0.0;
    }
    c = clamp(base.rgb * (mix(ground, sky, up) + lambert * lightColor) + rim * rimColor + highlight * lightColor,
              0.0, 1.0);
  }
  vColor = vec4(c, base.a);
}
)";
// Shared by both programs, so each vertex shader must write vUv and vColor under these names. With
// the white texel bound, the product is the vertex colour alone.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D image;
varying vec2 vUv;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(image, vUv) * vColor; }
)";

// Link binds these numbers in both programs, so attribute arrays can be set up without asking a
// program for its locations.
enum Attribute : GLuint { kPosition = 0, kUv = 1, kColor = 2, kNormal = 3 };

// A mesh's vertex on the GPU.
struct MeshVertex {
  // Eight floats and four colour bytes make 36 bytes. DrawMesh describes this layout to GL by
  // offsetof, so a new field also needs its own attribute pointer there.
  float x, y, z, nx, ny, nz, u, v;
  std::uint8_t color[4];
};

// Whether a shader or program reached `status` (`get` and `log` its kind's queries); its log in
// `error` when not.
template <typename Get, typename Log>
bool Reached(GLuint object, GLenum status, Get get, Log log, std::string& error) {
  // Starts at 0, so a query that writes nothing counts as failure.
  GLint ok = 0;
  get(object, status, &ok);
  if (ok) return true;
  // Zero-filled, so the text is a valid string even when the log is empty; a longer log is cut to
  // fit.
  char text[512] = {};
  log(object, sizeof text, nullptr, text);
  error = text;
  return false;
}

// Returns 0 with the log in `error` on failure; the failed shader is deleted here, so the caller
// owns only a non-zero result.
unsigned Compile(GlBackend::Gl& gl, GLenum kind, const char* source, std::string& error) {
  GLuint s = gl.CreateShader(kind);
  gl.ShaderSource(s, 1, &source, nullptr);
  gl.CompileShader(s);
  if (Reached(s, GL_COMPILE_STATUS, gl.GetShaderiv, gl.GetShaderInfoLog, error)) return s;
  gl.DeleteShader(s);
  return 0;
}

// Compiles and links a program, the attributes at their numbers; 0 after `error` is set.
unsigned Link(GlBackend::Gl& gl, const char* vertex, const char* fragment, std::string& error) {
  GLuint vs = Compile(gl, GL_VERTEX_SHADER, vertex, error);
  // The fragment shader is tried only after the vertex shader compiled, so `error` keeps the log
  // of the first failure.
  GLuint fs = vs ? Compile(gl, GL_FRAGMENT_SHADER, fragment, error) : 0;
  if (!fs) {
    if (vs) gl.DeleteShader(vs);
    error = "a shader does not compile: " + error;
    return 0;
  }
  GLuint program = gl.CreateProgram();
  gl.AttachShader(program, vs);
  gl.AttachShader(program, fs);
  // Attribute locations take effect at the next link, so they are bound before it. GL accepts a
  // name that the shader does not declare, as "normal" in the plain program.
  gl.BindAttribLocation(program, kPosition, "position");
  gl.BindAttribLocation(program, kUv, "uv");
  gl.BindAttribLocation(program, kColor, "color");
  gl.BindAttribLocation(program, kNormal, "normal");
  gl.LinkProgram(program);
  // GL only marks an attached shader for deletion; it goes away with the program.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  if (Reached(program, GL_LINK_STATUS, gl.GetProgramiv, gl.GetProgramInfoLog, error)) return program;
  error = "the shaders do not link: " + error;
  gl.DeleteProgram(program);
  return 0;
}

}  // namespace

// Any failed step returns with ready_ unset. The window and context made so far stay in their
// members, and the destructor releases them.
GlBackend::GlBackend(const WindowOptions& options, bool hidden) : gl_(std::make_unique<Gl>()) {
  if (!StartWindowVideo(ownsVideo_)) return;
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_ = CreateWindowFor(options, SDL_WINDOW_OPENGL | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN),
                            LogLevel::Warning);
  if (!window_) return;
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Log::Warning(std::string("window: no OpenGL ES 2 context: ") + SDL_GetError());
    return;
  }
  std::string missing;
  // Nothing may be called through gl_ before this succeeds, since its members start as null.
  if (!gl_->Load(missing)) {
    Log::Warning("window: the OpenGL ES context lacks " + missing);
    return;
  }
  Gl& gl = *gl_;
  const char* extensions = reinterpret_cast<const char*>(gl.GetString(GL_EXTENSIONS));
  // Core ES 2 draws only 8-bit and 16-bit indices, while DrawList and the mesh orders hold 32-bit
  // ones.
  if (!extensions || !std::strstr(extensions, "GL_OES_element_index_uint")) {
    Log::Warning("window: the OpenGL ES context cannot draw 32-bit indices (GL_OES_element_index_uint)");
    return;
  }
  // Paced by the display when a swap waits for it: vsync granted, on a GPU (a software
  // rasteriser accepts the interval without waiting, as SDL's software renderer does).
  const bool swapWaits = SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) == 0 && options.vsync;
  const char* device = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
  const std::string deviceName = device ? device : "";
  const bool software = deviceName.find("llvmpipe") != std::string::npos ||
                        deviceName.find("softpipe") != std::string::npos ||
                        deviceName.find("SwiftShader") != std::string::npos;
  pacedByDisplay_ = swapWaits && !software;

  std::string error;
  program_ = Link(gl, kVertexShader, kFragmentShader, error);
  // Skipped when the first program failed, so the one test below covers both and `error` still
  // holds the first reason.
  meshProgram_ = program_ ? Link(gl, kMeshVertexShader, kFragmentShader, error) : 0;
  if (!meshProgram_) {
    Log::Warning("window: " + error);
    return;
  }
  // A uniform is set on the program in use, so each program is made current before its sampler is
  // pointed at texture unit 0.
  gl.UseProgram(meshProgram_);
  for (auto& [at, name] : std::initializer_list<std::pair<int*, const char*>>{
           {&mesh_.viewSize, "viewSize"}, {&mesh_.toScreen, "toScreen"}, {&mesh_.depthMap, "depthMap"}, {&mesh_.normalToWorld, "normalToWorld"},
           {&mesh_.view, "view"}, {&mesh_.surface, "surface"}, {&mesh_.mode, "mode"}, {&mesh_.look, "look"},
           {&mesh_.toLight, "toLight"}, {&mesh_.lightColor, "lightColor"}, {&mesh_.sky, "sky"},
           {&mesh_.ground, "ground"}, {&mesh_.rimColor, "rimColor"}, {&mesh_.diffuse, "diffuse"}})
    *at = gl.GetUniformLocation(meshProgram_, name);
  gl.Uniform1i(gl.GetUniformLocation(meshProgram_, "image"), 0);
  gl.UseProgram(program_);
  viewSizeAt_ = gl.GetUniformLocation(program_, "viewSize");
  textureAt_ = gl.GetUniformLocation(program_, "image");
  gl.Uniform1i(textureAt_, 0);
  gl.GenBuffers(1, &vertexBuffer_);
  gl.GenBuffers(1, &indexBuffer_);
  // Sets up the state that UseMeshes(false) leaves behind, because that call returns early when
  // the mode does not change.
  PointAtListVertices();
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
  // Less-or-equal is needed by see-through meshes: their colour pass meets the very depths that
  // their depth pass wrote, and a strict test would reject them.
  gl.DepthFunc(GL_LEQUAL);
  // Meshes come as they are only where a depth buffer sorts their triangles; without one they
  // come shaded and ordered as for the other backends.
  int depthBits = 0;
  // Asks what the context really has, which may differ from the 24 bits requested above.
  SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits);
  depthBits_ = depthBits;
  if (depthBits < 16) Log::Warning("window: no depth buffer: meshes are lit on the CPU");
  ReadSize();
  ready_ = true;
  Log::Info("window: " + std::to_string(width_) + "x" + std::to_string(height_) + " drawable, renderer OpenGL ES 2 (" +
            deviceName + ")" + (pacedByDisplay_ ? ", vsync" : ""));
}

std::unique_ptr<GlBackend> GlBackend::OpenHidden(int width, int height) {
  // The driver is chosen only when video is not running yet, as the hint has no effect on a driver
  // that is already started.
  const bool pick = !SDL_WasInit(SDL_INIT_VIDEO);
  if (pick) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.highDpi = false;
  options.resizable = false;
  options.vsync = false;
  auto gl = std::make_unique<GlBackend>(options, true);
  // Reset once the constructor has started video, so a later window picks its driver as usual.
  if (pick) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  // On failure the unique_ptr destroys the half-built backend, and with it whatever window and
  // context it had.
  if (!gl->ok()) return nullptr;
  return gl;
}

// GL objects go first, while their context still exists, then the context, then its window, and
// last the video subsystem if this object started it. When setup stopped early, the object
// deletion is skipped and the context takes its objects with it.
GlBackend::~GlBackend() {
  if (ready_) {
    Gl& gl = *gl_;
    for (auto& [id, levels] : textures_)
      for (auto& [k, level] : levels) gl.DeleteTextures(1, &level.name);
    for (auto& [id, buffer] : buffers_) gl.DeleteBuffers(1, &buffer.name);
    gl.DeleteProgram(meshProgram_);
    gl.DeleteTextures(1, &white_);
    gl.DeleteBuffers(1, &vertexBuffer_);
    gl.DeleteBuffers(1, &indexBuffer_);
    gl.DeleteProgram(program_);
    GpuCopies::Forget();
  }
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// An attribute pointer remembers the array buffer bound when it is set, so vertexBuffer_ is bound
// before the pointers. Calling this again after meshes restores the whole vertex layout for list
// triangles.
void GlBackend::PointAtListVertices() {
  Gl& gl = *gl_;
  gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  gl.EnableVertexAttribArray(kPosition);
  gl.EnableVertexAttribArray(kUv);
  gl.EnableVertexAttribArray(kColor);
  // DrawVertex has no normal; left enabled, the attribute would keep reading from the last mesh's
  // buffer.
  gl.DisableVertexAttribArray(kNormal);
  const GLsizei stride = sizeof(DrawVertex);
  gl.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, x)));
  gl.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, u)));
  // The normalised flag turns bytes 0..255 into 0..1 for the shader.
  gl.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                         reinterpret_cast<void*>(offsetof(DrawVertex, color)));
}

// A drawable of 1600 pixels in a window 800 wide gives a pixelRatio_ of 2. Both sizes are kept at
// 1 or more because the vertex shaders divide by them.
void GlBackend::ReadSize() {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  SDL_GetWindowSize(window_, &pw, &ph);
  width_ = std::max(w, 1);
  height_ = std::max(h, 1);
  pixelRatio_ = pw > 0 ? static_cast<float>(width_) / static_cast<float>(pw) : 1.0f;
}

void GlBackend::BeginFrame() {
  // Reset before the ready test, so the count is 0 even when nothing can be drawn.
  drawCalls_ = 0;
  if (!ready_) return;
  ReadSize();
  Gl& gl = *gl_;
  gl.Viewport(0, 0, width_, height_);
  slice_ = kSlices;  // the first depth-tested mesh clears the depth buffer
  // Forgets the last frame's display, so that the same one, drawn first again, takes a new slice
  // and lays its see-through depth anew.
  sliceOwner_ = 0;
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  // The light and the view size are the same for every mesh of a frame, so they are set once here;
  // a change to the light later in the frame shows in the next one.
  gl.UseProgram(meshProgram_);
  gl.Uniform2f(mesh_.viewSize, w, h);
  const LightSettings& L = Shading::light();
  // The shader wants the vector towards the light, so the direction is negated.
  const Vec3 toLight = -L.direction;
  gl.Uniform3f(mesh_.toLight, toLight.x, toLight.y, toLight.z);
  gl.Uniform3f(mesh_.lightColor, L.light.r, L.light.g, L.light.b);
  gl.Uniform3f(mesh_.sky, L.sky.r, L.sky.g, L.sky.b);
  gl.Uniform3f(mesh_.ground, L.ground.r, L.ground.g, L.ground.b);
  gl.Uniform3f(mesh_.rimColor, L.rimColor.r, L.rimColor.g, L.rimColor.b);
  gl.Uniform1f(mesh_.diffuse, L.diffuse);
  // Draw expects the plain program in use while meshMode_ is false, and UseMeshes(false) would not
  // select it then.
  gl.UseProgram(program_);
  gl.Uniform2f(viewSizeAt_, w, h);
}

void GlBackend::Clear(const Rect& area, const Color& color) {
  if (!ready_) return;
  Gl& gl = *gl_;
  // Rounds outwards so that partly covered pixels are cleared too: 10.2 to 20.5 clears pixels 10
  // up to 21.
  const int x0 = static_cast<int>(std::floor(area.x)), y0 = static_cast<int>(std::floor(area.y));
  const int x1 = static_cast<int>(std::ceil(area.right())), y1 = static_cast<int>(std::ceil(area.top()));
  gl.Enable(GL_SCISSOR_TEST);
  // glClear is limited by the scissor box, not by the viewport. GL rejects a negative size, hence
  // the lower bound of 0.
  gl.Scissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
  // Going through 8 bits gives the same rounding that vertex colours get.
  const Color32 c = Color32::From(color);
  gl.ClearColor(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  gl.Disable(GL_SCISSOR_TEST);
}

void GlBackend::FreeReleased() {
  for (std::uint64_t id : GpuCopies::TakeReleased()) {
    auto it = textures_.find(id);
    if (it == textures_.end()) continue;
    if (it != textures_.end()) {
      for (auto& [k, level] : it->second) gl_->DeleteTextures(1, &level.name);
      textures_.erase(it);
    }
    if (auto b = buffers_.find(id); b != buffers_.end()) {
      gl_->DeleteBuffers(1, &b->second.name);
      buffers_.erase(b);
    }
  }
}

// Finds or makes the buffer for `id` and leaves it bound to `target`. The version is recorded at
// once, so when `fresh` comes back true the caller must fill the buffer straight away, or later
// calls will take its contents as current.
unsigned GlBackend::Buffer(std::uint64_t id, std::uint64_t version, GLenum target, bool& fresh) {
  auto [it, inserted] = buffers_.try_emplace(id);
  if (inserted) {
    GpuCopies::Track(id);
    gl_->GenBuffers(1, &it->second.name);
  }
  gl_->BindBuffer(target, it->second.name);
  fresh = inserted || it->second.version != version;
  it->second.version = version;
  return it->second.name;
}

// Draws one mesh command, sending vertices and order only when their version is new. With
// depthOnly the colour mask is off for a depth-tested mesh and just its depth is written. Needs
// UseMeshes(true) first, for the program, the normal attribute and the reset of what counts as
// bound.
void GlBackend::DrawMesh(const DrawCommand& cmd, bool depthOnly) {
  Gl& gl = *gl_;
  const MeshDraw& d = *cmd.mesh;
  const Mesh& mesh = *d.mesh;
  bool fresh = false;
  // Several draws of one mesh in a row skip the binding and the attribute pointers.
  if (d.mesh != boundMesh_ || mesh.version() != boundMeshVersion_) {
    Buffer(mesh.id(), mesh.version(), GL_ARRAY_BUFFER, fresh);
    if (fresh) {
      // Once per mesh and version: the vertices as the mesh holds them.
      const std::size_t n = mesh.positions.size();
      // An array counts only when it has one entry per position; otherwise zero normals, zero
      // texture coordinates or white stand in.
      const bool normals = mesh.normals.size() == n, uvs = mesh.uvs.size() == n, colors = mesh.colors.size() == n;
      std::vector<MeshVertex> vertices(n);
      for (std::size_t i = 0; i < n; ++i) {
        MeshVertex& v = vertices[i];
        const Vec3 p = mesh.positions[i], nn = normals ? mesh.normals[i] : Vec3{};
        const Vec2 t = uvs ? mesh.uvs[i] : Vec2{};
        const Color32 c = Color32::From(colors ? mesh.colors[i] : Color::White());
        v = {p.x, p.y, p.z, nn.x, nn.y, nn.z, t.x, t.y, {c.r, c.g, c.b, c.a}};
      }
      gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
    }
    const GLsizei stride = sizeof(MeshVertex);
    // These are set even when the data was not sent again, since they must refer to the buffer
    // just bound.
    gl.VertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, x)));
    gl.VertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
    gl.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    gl.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    boundMesh_ = d.mesh;
    boundMeshVersion_ = mesh.version();
  }
  // The order holds the indices of all the display's runs, so its draws share one index buffer and
  // differ in firstIndex and indexCount.
  if (d.orderId != boundOrder_ || d.orderVersion != boundOrderVersion_) {
    Buffer(d.orderId, d.orderVersion, GL_ELEMENT_ARRAY_BUFFER, fresh);
    if (fresh)
      gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.orderSize * sizeof(std::uint32_t)), d.order,
                    GL_STATIC_DRAW);
    boundOrder_ = d.orderId;
    boundOrderVersion_ = d.orderVersion;
  }
  const Material& m = *d.material;
  const bool lit = mesh.normals.size() == mesh.positions.size();
  // A mesh without normals is drawn flat whatever its material says, as the shader has nothing to
  // light it by. Emission is tested before the shading model, so an unlit material with emission
  // still gets mode 2.
  const float mode = !lit ? 0.f : m.emission() ? 2.f : m.shading() == ShadingModel::Unlit ? 0.f : 1.f;
  const Mat4 n = d.normalToWorld;
  // The upper 3x3 part in memory order, leaving out the translation, which must not affect
  // directions. It is passed untransposed, like toScreen.
  const float normal[9] = {n.m[0][0], n.m[0][1], n.m[0][2], n.m[1][0], n.m[1][1], n.m[1][2], n.m[2][0], n.m[2][1], n.m[2][2]};
  const Color c = m.color();
  if (d.depthTested) {
    // A slice of the depth range of its own, nearer than every mesh's before it in the frame,
    // so it covers them as painted while the test sorts its own triangles.
    if (d.orderId != sliceOwner_ || slice_ >= kSlices) {
      if (++slice_ >= kSlices) {
        // glClear obeys the depth mask, and a see-through mesh's colour pass leaves that mask off.
        gl.DepthMask(GL_TRUE);
        gl.Clear(GL_DEPTH_BUFFER_BIT);
        slice_ = 0;
      }
      sliceOwner_ = d.orderId;
    }
    // Later slices lie nearer. Were there 4 slices, slice 0 would cover depths 0.75 to 1 and slice
    // 1 would cover 0.5 to 0.75.
    const float width = 1.0f / kSlices, nearest = 1.0f - static_cast<float>(slice_ + 1) * width;
    // The range is widened by about one percent at each end, so that rounding does not push the
    // outermost surfaces out of the slice. The minimum keeps a flat display from dividing by zero
    // below.
    const float span = std::max(d.depthHi - d.depthLo, 1e-4f) * 1.02f, lo = d.depthLo - span * 0.01f;
    // Maps view depth to clip z, which runs from -1 to 1, hence the factor 2. With slice 0 of 4,
    // `lo` lands on 2 * 0.75 - 1 = 0.5 and lo + span on 1.
    const float a = 2 * width / span;
    gl.Uniform2f(mesh_.depthMap, a, 2 * nearest - 1 - a * lo);
    gl.Enable(GL_DEPTH_TEST);
    // A see-through display's depth is laid first (depthOnly); its colour then shows only
    // where it is nearest.
    const bool colour = !depthOnly;
    gl.ColorMask(colour, colour, colour, colour);
    // An opaque mesh writes depth together with its colour. A see-through one writes it in the
    // depth pass and only tests against it in the colour pass.
    gl.DepthMask(!d.seeThrough || depthOnly);
  } else {
    // Gives every vertex z = 0, inside the clip volume, so view depth cannot cut the mesh off. Its
    // triangles then paint in the order they come.
    gl.Uniform2f(mesh_.depthMap, 0, 0);
    gl.Disable(GL_DEPTH_TEST);
  }
  gl.UniformMatrix4fv(mesh_.toScreen, 1, GL_FALSE, &d.toScreen.m[0][0]);
  gl.UniformMatrix3fv(mesh_.normalToWorld, 1, GL_FALSE, normal);
  gl.Uniform3f(mesh_.view, d.view.x, d.view.y, d.view.z);
  gl.Uniform4f(mesh_.surface, c.r, c.g, c.b, c.a);
  gl.Uniform1f(mesh_.mode, mode);
  gl.Uniform4f(mesh_.look, m.rim(), m.specular(), m.glossiness(), m.emissionBoost());
  if (cmd.texture)
    Upload(*cmd.texture, TextureLevels::Smaller(*cmd.texture, TextureLevels::Octaves(*cmd.texture, d.targetArea, d.uvArea)));
  else
    gl.BindTexture(GL_TEXTURE_2D, white_);
  // A depth pass counts as a draw call too.
  ++drawCalls_;
  // The count is cut to whole triangles, and the start is a byte offset into the bound index
  // buffer: firstIndex 6 becomes 24.
  gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount / 3 * 3), GL_UNSIGNED_INT,
                  reinterpret_cast<void*>(static_cast<std::uintptr_t>(d.firstIndex) * sizeof(std::uint32_t)));
  // The mask is global state; left off, it would also hide later draws and clears.
  if (depthOnly) gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Switches program and vertex layout between list triangles and meshes, doing nothing when the
// mode stays. Code that binds buffers or changes attribute pointers elsewhere must keep to the
// state this leaves.
void GlBackend::UseMeshes(bool on) {
  if (on == meshMode_) return;
  meshMode_ = on;
  Gl& gl = *gl_;
  if (on) {
    gl.UseProgram(meshProgram_);
    gl.EnableVertexAttribArray(kNormal);
    // List drawing has bound its own buffers and pointers since, so the next mesh must bind again
    // even if it is the one drawn last.
    boundMesh_ = nullptr;
    boundOrder_ = 0;
  } else {
    gl.UseProgram(program_);
    // List triangles carry no depth and cover what came before them, so the test must be off.
    gl.Disable(GL_DEPTH_TEST);
    PointAtListVertices();
  }
}

// Each texture id holds a set of copies by level, each with its own version, so a level is brought
// up to date only when something draws with it. Level 0 is the image itself; the others are made
// from it by TextureLevels::Level.
unsigned GlBackend::Upload(const Texture& texture, int levelIndex) {
  if (texture.width() <= 0 || texture.height() <= 0) return white_;
  Gl& gl = *gl_;
  auto [it, inserted] = textures_.try_emplace(texture.id());
  if (inserted) GpuCopies::Track(texture.id());
  Level& level = it->second[levelIndex];
  // The usual path in a steady scene: the copy is current and only needs binding.
  if (level.name && level.version == texture.version()) {
    gl.BindTexture(GL_TEXTURE_2D, level.name);
    return level.name;
  }
  RgbaImage smaller;
  const RgbaImage* image = &texture.image();
  TexelRect dirty{0, 0, texture.width(), texture.height()};
  if (levelIndex == 0) {
    // The const_cast is there because taking the changed rectangle is not a const call on the
    // texture.
    dirty = const_cast<Texture&>(texture).TakeDirtyRect();
  } else {
    smaller = TextureLevels::Level(texture.image(), levelIndex);
    image = &smaller;
  }
  if (!level.name) gl.GenTextures(1, &level.name);
  gl.BindTexture(GL_TEXTURE_2D, level.name);
  // Neither filter uses mipmaps, so GL treats the single uploaded image as complete.
  const GLint filter = texture.filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // ES 2 samples a texture whose sides are not powers of two only with clamped edges and no mipmap
  // filter.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A new copy, a changed size or a smaller level is sent whole; only level 0 at an unchanged size
  // takes the partial path.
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

// Uploads the list's arrays once, then goes through the commands in order, setting scissor, blend
// and program for each. Textured commands may split into several draw calls, one for each run that
// uses the same texture level.
void GlBackend::Draw(const DrawList& list) {
  if (!ready_ || list.empty()) return;
  FreeReleased();
  Gl& gl = *gl_;
  const auto& vs = list.vertices();
  const auto& is = list.indices();
  // The uploads below go to whatever buffers are bound, so the list's own must be bound first.
  UseMeshes(false);
  // A list may hold only meshes, and then there is nothing to upload.
  if (!is.empty()) {
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vs.size() * sizeof(DrawVertex)), vs.data(), GL_STREAM_DRAW);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(is.size() * sizeof(std::uint32_t)), is.data(),
                  GL_STREAM_DRAW);
  }
  auto draw = [&](std::uint32_t first, std::uint32_t count) {
    ++drawCalls_;
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
  };
  const auto& commands = list.commands();
  for (std::size_t c = 0; c < commands.size(); ++c) {
    const DrawCommand& cmd = commands[c];
    if (cmd.indexCount < 3 && !cmd.mesh) continue;
    if (cmd.clipped) {
      // Rounded outwards, as in Clear, so that pixels on a fractional clip edge are still drawn.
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
    UseMeshes(cmd.mesh != nullptr);
    if (cmd.mesh) {
      // The first draw of a see-through display lays the depth of all its draws (they follow
      // one another, under one clip).
      if (cmd.mesh->seeThrough && cmd.mesh->orderId != sliceOwner_)
        for (std::size_t k = c; k < commands.size() && commands[k].mesh && commands[k].mesh->orderId == cmd.mesh->orderId; ++k)
          DrawMesh(commands[k], true);
      DrawMesh(cmd, false);
      continue;
    }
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
    // Runs one step past the last triangle so that the final run is drawn too; there -1 stands for
    // a level that differs from the current one. With levels 0, 0, 1 from index 0, it draws 6
    // indices at level 0, then 3 at level 1.
    for (std::uint32_t t = runStart + 3; t <= end; t += 3) {
      const int level = t < end ? levelOf(t) : -1;
      if (level == runLevel) continue;
      Upload(*cmd.texture, runLevel);
      draw(runStart, t - runStart);
      runStart = t;
      runLevel = level;
    }
  }
  // Leaves the plain program and layout in place with scissoring off, as BeginFrame and the next
  // Draw expect.
  UseMeshes(false);
  gl.Disable(GL_SCISSOR_TEST);
}

void GlBackend::EndFrame() {
  if (ready_) SDL_GL_SwapWindow(window_);
}

// Reads the frame as drawn so far, so it belongs before EndFrame: after a swap the contents of the
// back buffer are undefined. The size is the one from the last ReadSize.
std::optional<RgbaImage> GlBackend::Readback() {
  if (!ready_) return std::nullopt;
  RgbaImage out(width_, height_);
  gl_->ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
  // GL's rows run from the bottom; ours from the top.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width_) * 4);
  // Swaps rows from both ends towards the middle: with height 5, rows 0 and 4, then 1 and 3, while
  // row 2 stays.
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
