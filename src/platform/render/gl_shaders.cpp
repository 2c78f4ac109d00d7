#include "platform/render/gl_shaders.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace engine::gl {

const char* const kSurfaceVertex = R"(#version 330 core
layout(std140) uniform Frame {
    mat4 viewProjection;
    vec4 cameraPosition;
    vec4 lightDirection;   // the way the light travels
    vec4 lightColor;       // rgb * intensity
    vec4 ambientColor;
    vec4 fogColor;
    vec4 fogRange;         // start, end, on
};
uniform mat4 model;
uniform mat3 normalMatrix;  // the inverse transpose of the model's 3 x 3, made once a draw
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUv;
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 uv;
void main() {
    vec4 world = model * vec4(inPosition, 1.0);
    worldPosition = world.xyz;
    worldNormal = normalMatrix * inNormal;
    uv = inUv;
    gl_Position = viewProjection * world;
}
)";

const char* const kSurfaceFragment = R"(#version 330 core
layout(std140) uniform Frame {
    mat4 viewProjection;
    vec4 cameraPosition;
    vec4 lightDirection;
    vec4 lightColor;
    vec4 ambientColor;
    vec4 fogColor;
    vec4 fogRange;
};
uniform vec4 baseColor;
uniform vec3 emission;
uniform int unlit;
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;
out vec4 fragColor;
void main() {
    vec3 color = baseColor.rgb;
    if (unlit == 0) {
        vec3 n = normalize(worldNormal);
        vec3 toLight = -lightDirection.xyz;
        float diffuse = max(dot(n, toLight), 0.0);
        vec3 toEye = normalize(cameraPosition.xyz - worldPosition);
        float specular = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 32.0) * 0.25;
        color = color * (ambientColor.rgb + lightColor.rgb * diffuse) + lightColor.rgb * specular;
    }
    color += emission;
    if (fogRange.z > 0.5) {
        float d = distance(cameraPosition.xyz, worldPosition);
        float f = clamp((d - fogRange.x) / max(fogRange.y - fogRange.x, 0.001), 0.0, 1.0);
        color = mix(color, fogColor.rgb, f);
    }
    fragColor = vec4(color, baseColor.a);
}
)";

const char* const kColorVertex = R"(#version 330 core
uniform mat4 viewProjection;
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec4 inColor;
out vec4 color;
void main() {
    color = inColor;
    gl_Position = viewProjection * vec4(inPosition, 1.0);
}
)";

const char* const kColorFragment = R"(#version 330 core
in vec4 color;
out vec4 fragColor;
void main() { fragColor = color; }
)";

namespace {

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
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

unsigned BuildProgram(const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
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
