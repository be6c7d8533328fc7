// The font engine with only the parts the game's fonts use. The engine's own start-up adds every font format
// and renderer it was built with (bitmap fonts, old printer formats, distance fields, SVG glyphs), and its
// code all ends up in the download; this start-up, linked in its place, adds only what draws TrueType and CFF
// outlines, hinted the same way, and the rest stays out of the wasm.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

extern "C" {

// The engine's memory for a library (its system layer; not in its public headers).
FT_Memory FT_New_Memory(void);
void FT_Done_Memory(FT_Memory memory);

// The engine's module classes (each driver or renderer class starts with its module class).
extern const FT_Module_Class autofit_module_class;
extern const FT_Module_Class tt_driver_class;
extern const FT_Module_Class cff_driver_class;
extern const FT_Module_Class psaux_module_class;
extern const FT_Module_Class psnames_module_class;
extern const FT_Module_Class pshinter_module_class;
extern const FT_Module_Class sfnt_module_class;
extern const FT_Module_Class ft_smooth_renderer_class;

}  // extern "C"

namespace {
// The fonts' library (one is made) and the memory it was made with.
FT_Library made_library = nullptr;
FT_Memory made_memory = nullptr;
}  // namespace

extern "C" {

// In the engine's own order, so the same driver answers for a face and the same hinter hints it.
FT_Error FT_Init_FreeType(FT_Library* library) {
  FT_Memory memory = FT_New_Memory();
  if (memory == nullptr) return FT_Err_Out_Of_Memory;
  FT_Error error = FT_New_Library(memory, library);
  if (error != 0) {
    FT_Done_Memory(memory);
    return error;
  }
  const FT_Module_Class* const modules[] = {
      &autofit_module_class, &tt_driver_class,       &cff_driver_class,  &psaux_module_class,
      &psnames_module_class, &pshinter_module_class, &sfnt_module_class, &ft_smooth_renderer_class};
  for (const FT_Module_Class* m : modules) FT_Add_Module(*library, m);
  made_library = *library;
  made_memory = memory;
  return 0;
}

FT_Error FT_Done_FreeType(FT_Library library) {
  if (library == nullptr) return FT_Err_Invalid_Library_Handle;
  FT_Done_Library(library);
  if (library == made_library) {
    FT_Done_Memory(made_memory);
    made_library = nullptr;
    made_memory = nullptr;
  }
  return 0;
}

}  // extern "C"
