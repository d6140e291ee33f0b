# Blender's Decimate (collapse) of one mesh, for bench/simplify_quality.sh:
#   blender -b -P blender_decimate.py -- IN.obj OUT.obj TRIANGLES
import sys

import bpy

source, target, triangles = sys.argv[sys.argv.index("--") + 1:][:3]
bpy.ops.wm.read_factory_settings(use_empty=True)
bpy.ops.wm.obj_import(filepath=source)
mesh_object = bpy.context.selected_objects[0]
bpy.context.view_layer.objects.active = mesh_object
count = len(mesh_object.data.polygons)
modifier = mesh_object.modifiers.new("decimate", "DECIMATE")
modifier.decimate_type = "COLLAPSE"
modifier.ratio = min(1.0, int(triangles) / count)
modifier.use_collapse_triangulate = True
bpy.ops.object.modifier_apply(modifier=modifier.name)
bpy.ops.wm.obj_export(filepath=target, export_selected_objects=True, export_uv=False,
                      export_normals=False, export_materials=False,
                      export_triangulated_mesh=True)
