// From model coordinates to view coordinates, screen positions and depths,
// in 16.16 integers only; and the angle steps.
#include "view3d/transform.h"

#include "view3d/fixed.h"
#include "view3d/object_model.h"
#include "view3d/trig.h"

void transform_vertices() {
  const int32_t c1 = cosine_table[angle_x];
  const int32_t s1 = sine_table[angle_x];
  const int32_t c2 = cosine_table[angle_y];
  const int32_t s2 = sine_table[angle_y];
  const int32_t c3 = cosine_table[angle_z];
  const int32_t s3 = sine_table[angle_z];

  for (int32_t i = 0; i < vertex_count; ++i) {
    Vertex& v = vertices[i];

    // About x, with the two results exchanged: this is what makes model z
    // vertical on the screen and model y point at the eye at angle 0.
    int32_t tx = v.x;
    int32_t ty = wrap_add(fixed_mul(v.y, s1), fixed_mul(v.z, c1));
    int32_t tz = wrap_sub(fixed_mul(v.y, c1), fixed_mul(v.z, s1));

    // About y.
    const int32_t tx_y = wrap_sub(fixed_mul(tx, c2), fixed_mul(tz, s2));
    tz = wrap_add(fixed_mul(tx, s2), fixed_mul(tz, c2));
    tx = tx_y;

    // About z.
    const int32_t tx_z = wrap_sub(fixed_mul(tx, c3), fixed_mul(ty, s3));
    ty = wrap_add(fixed_mul(tx, s3), fixed_mul(ty, c3));
    tx = tx_z;

    v.tx = tx;
    v.ty = ty;
    v.tz = tz;

    // With the eye behind a negative distance, d < 0 in front of it, so a
    // positive tx lands left of the centre and a positive ty above it. The
    // scaled offsets keep only bits 32..47 of the rounded product, which
    // is why they always fit in 16 signed bits.
    const int32_t d = wrap_add(tz, view_distance);
    const int32_t qx = fixed_div(tx, d);
    const int32_t qy = fixed_div(ty, d);
    v.sx = projection_center_x + (fixed_mul(qx, projection_scale_x) >> 16);
    v.sy = projection_center_y + (fixed_mul(qy, projection_scale_y) >> 16);
    v.depth = d >> 16;
  }
}

namespace {

void increase_angle(int32_t& angle) {
  angle += rotation_speed;
  if (angle >= angle_steps) angle = 0;
}

void decrease_angle(int32_t& angle) {
  angle -= rotation_speed;
  if (angle <= 0) angle = angle_steps - 1;
}

}  // namespace

void increase_angle_x() { increase_angle(angle_x); }
void increase_angle_y() { increase_angle(angle_y); }
void increase_angle_z() { increase_angle(angle_z); }
void decrease_angle_x() { decrease_angle(angle_x); }
void decrease_angle_y() { decrease_angle(angle_y); }
void decrease_angle_z() { decrease_angle(angle_z); }
