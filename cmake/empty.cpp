// Keeps every library of the build non-empty while a folder has no sources yet.
namespace kes::detail {
inline constexpr int kEmptyTranslationUnit = 0;
}
