#pragma once

namespace bw::project {

/// The library every project record belongs to.
inline constexpr const char* kAssemblyName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
/// The system library, as element types name it.
inline constexpr const char* kCoreLibraryName =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
/// The generic list class; its element type follows in "[[...]]".
inline constexpr const char* kListPrefix = "System.Collections.Generic.List`1";
/// The single member of an enumeration object.
inline constexpr const char* kEnumValue = "value__";

}  // namespace bw::project
