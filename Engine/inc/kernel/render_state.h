#pragma once

#include <cstdint>

namespace ovra {

// Values of the render-state fields. The numbers are the ones render-state scripts carry.
enum ECompareFunc : int {
    CMP_NEVER = 1, CMP_LESS = 2, CMP_EQUAL = 3, CMP_LESS_EQUAL = 4,
    CMP_GREATER = 5, CMP_NOT_EQUAL = 6, CMP_GREATER_EQUAL = 7, CMP_ALWAYS = 8,
};

enum EBlendFactor : int {
    BLEND_ZERO = 1, BLEND_ONE = 2, BLEND_SRC_COLOR = 3, BLEND_INV_SRC_COLOR = 4,
    BLEND_SRC_ALPHA = 5, BLEND_INV_SRC_ALPHA = 6, BLEND_DEST_ALPHA = 7, BLEND_INV_DEST_ALPHA = 8,
    BLEND_DEST_COLOR = 9, BLEND_INV_DEST_COLOR = 10, BLEND_SRC_ALPHA_SAT = 11,
};

enum EBlendOp : int {
    BLENDOP_ADD = 1, BLENDOP_SUBTRACT = 2, BLENDOP_REV_SUBTRACT = 3, BLENDOP_MIN = 4, BLENDOP_MAX = 5,
};

enum EFillMode : int { FILL_POINT = 1, FILL_WIREFRAME = 2, FILL_SOLID = 3 };
enum ECullMode : int { CULL_NONE = 1, CULL_CW = 2, CULL_CCW = 3 };
enum EShadeMode : int { SHADE_FLAT = 1, SHADE_GOURAUD = 2 };

// Texture-stage operations and operands.
enum ETextureOp : int {
    TOP_DISABLE = 1, TOP_SELECT_ARG1 = 2, TOP_SELECT_ARG2 = 3, TOP_MODULATE = 4,
    TOP_MODULATE_2X = 5, TOP_MODULATE_4X = 6, TOP_ADD = 7, TOP_ADD_SIGNED = 8,
    TOP_ADD_SIGNED_2X = 9, TOP_SUBTRACT = 10, TOP_ADD_SMOOTH = 11,
};

enum ETextureArg : int {
    TA_DIFFUSE = 0, TA_CURRENT = 1, TA_TEXTURE = 2, TA_TFACTOR = 3, TA_SPECULAR = 4,
};

enum ETextureAddress : int { ADDRESS_WRAP = 1, ADDRESS_MIRROR = 2, ADDRESS_CLAMP = 3 };
enum ETextureFilter : int { FILTER_NONE = 0, FILTER_POINT = 1, FILTER_LINEAR = 2 };

// One complete set of blend, test, texture-stage and sampler values. Registered with the
// graphics device and then addressed by id; id 1 is the default.
struct SRenderState {
    bool _z_enable = false;
    int32_t _fill_mode = FILL_SOLID;
    int32_t _cull_mode = CULL_NONE;
    bool _clipping = false;
    bool _alpha_test = true;
    int32_t _alpha_func = CMP_GREATER_EQUAL;
    int32_t _alpha_ref = 1;
    bool _alpha_blend = true;
    int32_t _blend_op = BLENDOP_ADD;
    int32_t _src_blend = BLEND_SRC_ALPHA;
    int32_t _dest_blend = BLEND_INV_SRC_ALPHA;
    int32_t _color_op[2] = {TOP_MODULATE, TOP_DISABLE};
    // Stage 0 multiplies the texture by the vertex colour, as a restored device does, so
    // tint and fade work in the default state however it was reached.
    int32_t _color_arg1[2] = {TA_TEXTURE, TA_CURRENT};
    int32_t _color_arg2[2] = {TA_DIFFUSE, TA_CURRENT};
    int32_t _alpha_op[2] = {TOP_MODULATE, TOP_DISABLE};
    int32_t _alpha_arg1[2] = {TA_TEXTURE, TA_CURRENT};
    int32_t _alpha_arg2[2] = {TA_DIFFUSE, TA_CURRENT};
    bool _use_3d = false;
    bool _z_write = true;
    bool _fog = false;
    bool _normalize_normals = false;
    bool _specular = false;
    bool _lighting = false;
    int32_t _shade_mode = SHADE_FLAT;
    uint32_t _diffuse = 0xFFFFFFFFu;
    uint32_t _ambient = 0xFFFFFFFFu;
    uint32_t _specular_colour = 0;
    uint32_t _emissive = 0;
    float _power = 0.0f;
    float _point_size = 1.0f;
    int32_t _address_u[2] = {ADDRESS_CLAMP, ADDRESS_CLAMP};
    int32_t _address_v[2] = {ADDRESS_CLAMP, ADDRESS_CLAMP};
    int32_t _mip_filter[2] = {FILTER_LINEAR, FILTER_LINEAR};
    int32_t _mag_filter[2] = {FILTER_LINEAR, FILTER_LINEAR};
    int32_t _min_filter[2] = {FILTER_POINT, FILTER_POINT};

    bool operator==(const SRenderState&) const = default;
};

} // namespace ovra
