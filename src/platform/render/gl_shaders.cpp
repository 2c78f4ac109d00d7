/*
 * Holds the GLSL text of the surface and colour programs and turns a vertex and fragment pair into
 * a linked GL program. SurfaceDefines translates a feature mask into #define lines; BuildProgram
 * passes them to Compile for both stages, so one source yields several variants. The shader texts
 * carry no version line and rely on Compile to put one in front.
 */
#include "platform/render/gl_shaders.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace engine::gl {

// Box mapping counts only together with a texture: mask 6 gives TEXTURED and BOX_MAPPED, while 4
// alone gives an empty string.
std::string SurfaceDefines(unsigned features) {
    std::string d;
    if (features & kLit) d += "#define LIT\n";
    if (features & kTextured) d += "#define TEXTURED\n";
    if ((features & kTextured) && (features & kBoxMapped)) d += "#define BOX_MAPPED\n";
    return d;
}

// The normal is divided by the squared scale and then multiplied by it once through the matrix:
// with scale (1, 0.5, 1), normal (0.6, 0.8, 0) becomes (0.6, 1.6, 0) before normalising.
// BOX_MAPPED divides by uvTransform.z, so it needs a tile size above zero. The Frame block must
// match the fragment shader's, or the stages do not link.
const char* const kSurfaceVertex = R"(
layout(std140) uniform Frame {
    mat4 viewProjection;
    vec4 cameraPosition;
    vec4 lightDirection;   // the way the light travels
    vec4 lightColor;       // rgb * intensity
    vec4 ambientColor;
    vec4 fogColor;
    vec4 fogRange;         // start, end, on, 1 / (end - start)
    vec4 pointPosition[16];  // xyz, range squared
    vec4 pointColor[16];     // rgb * intensity this frame
};
uniform vec4 uvTransform;  // scale u, scale v, metres per repeat over the box
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUv;
layout(location = 3) in mat4 inModel;
layout(location = 7) in vec4 inLights;  // the nearest point lights' indices, -1 for none
flat out vec4 lights;
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 uv;
void main() {
    vec4 world = inModel * vec4(inPosition, 1.0);
    worldPosition = world.xyz;
    lights = inLights;
    // A model matrix is a rotation times a scale, so its inverse transpose is the same
    // matrix with each column divided by its squared length: a squashed sphere lights right.
    mat3 m = mat3(inModel);
    vec3 squared = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    // Unit length here, not per pixel: across one triangle of our meshes the normals
    // turn at most a few degrees, so the interpolated length stays within 1 % of one.
    worldNormal = normalize(m * (inNormal / squared));
#ifdef BOX_MAPPED
    // Project the scaled shape along its face's main axis: texels keep their size in metres.
    vec3 p = inPosition * sqrt(squared);
    vec3 a = abs(inNormal);
    vec2 t = (a.x >= a.y && a.x >= a.z) ? p.zy : (a.y >= a.z ? p.xz : p.xy);
    uv = t / uvTransform.z;
#elif defined(TEXTURED)
    uv = inUv * uvTransform.xy;
#else
    uv = inUv;
#endif
    gl_Position = viewProjection * world;
}
)";

// The light loop stops at the first negative index, so valid ones must be packed at the front. At
// half a torch's range fall is 1 - 0.25 = 0.75, squared to about 0.56. Fog comes after emission,
// so glowing surfaces fade too: with fog from 10 to 30 m, a point 20 m away is half fog.
const char* const kSurfaceFragment = R"(
layout(std140) uniform Frame {
    mat4 viewProjection;
    vec4 cameraPosition;
    vec4 lightDirection;
    vec4 lightColor;
    vec4 ambientColor;
    vec4 fogColor;
    vec4 fogRange;
    vec4 pointPosition[16];
    vec4 pointColor[16];
};
uniform vec4 baseColor;
uniform vec3 emission;
#ifdef TEXTURED
uniform sampler2D albedo;
#endif
flat in vec4 lights;
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;
out vec4 fragColor;
void main() {
    vec3 color = baseColor.rgb;
#ifdef TEXTURED
    color *= texture(albedo, uv).rgb;
#endif
    vec3 eye = cameraPosition.xyz - worldPosition;
    float inverseDistance = inversesqrt(max(dot(eye, eye), 1e-12));
    float eyeDistance = dot(eye, eye) * inverseDistance;
#ifdef LIT
    vec3 n = worldNormal;
    vec3 toLight = -lightDirection.xyz;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 toEye = eye * inverseDistance;
    // The 32nd power by five squarings: the same highlight without exp and log.
    float s = max(dot(n, normalize(toLight + toEye)), 0.0);
    s *= s;
    s *= s;
    s *= s;
    s *= s;
    s *= s;
    vec3 received = ambientColor.rgb + lightColor.rgb * diffuse;
    // The nearest torches: a smooth fall to nothing at their range, no highlight.
    for (int k = 0; k < 4; ++k) {
        float index = lights[k];
        if (index < 0.0) break;
        int i = int(index);
        vec3 toPoint = pointPosition[i].xyz - worldPosition;
        float d2 = dot(toPoint, toPoint);
        float fall = max(1.0 - d2 / pointPosition[i].w, 0.0);
        received += pointColor[i].rgb * (fall * fall * max(dot(n, toPoint * inversesqrt(max(d2, 1e-6))), 0.0));
    }
    color = color * received + lightColor.rgb * (s * 0.25);
#endif
    color += emission;
    if (fogRange.z > 0.5) {
        float f = clamp((eyeDistance - fogRange.x) * fogRange.w, 0.0, 1.0);
        color = mix(color, fogColor.rgb, f);
    }
    fragColor = vec4(color, baseColor.a);
}
)";

// There is no model matrix here, so positions must already be in world space.
const char* const kColorVertex = R"(
uniform mat4 viewProjection;
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec4 inColor;
out vec4 color;
void main() {
    color = inColor;
    gl_Position = viewProjection * vec4(inPosition, 1.0);
}
)";

const char* const kColorFragment = R"(
in vec4 color;
out vec4 fragColor;
void main() { fragColor = color; }
)";

namespace {

GLuint Compile(GLenum kind, const char* source, const std::string& defines, std::string& error) {
    GLuint shader = glCreateShader(kind);
    // GLSL wants #version before everything but comments and white space, so it leads; the null
    // lengths below mean NUL-terminated strings.
    const char* parts[] = {"#version 330 core\n", defines.c_str(), source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// The caller owns the returned program. Both stages get the same defines, so their #ifdef branches
// agree.
unsigned BuildProgram(const char* vertex, const char* fragment, std::string& error, const std::string& defines) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, defines, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, defines, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace engine::gl
