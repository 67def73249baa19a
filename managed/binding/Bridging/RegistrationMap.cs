using System;
using System.Collections.Generic;
using System.Reflection;
using System.Runtime.InteropServices;

namespace Kestavo.Bridging {
	// The executable's registration table, read by its native layout, and the token references
	// that point into it. A token reference: bit 0 clear, bits 1-7 the assembly index, bits 8-31
	// the metadata row (TypeDef for types, MethodDef for methods).
	public sealed class RegistrationMap {
		const int TypeDefTable = 0x02000000;
		const int MethodDefTable = 0x06000000;

		readonly string [] assemblies;
		readonly Dictionary<IntPtr, uint> class_types = new Dictionary<IntPtr, uint> ();
		readonly Dictionary<uint, IntPtr> type_classes = new Dictionary<uint, IntPtr> ();
		readonly Dictionary<uint, uint> flags_by_type = new Dictionary<uint, uint> ();
		readonly Dictionary<uint, Type> resolved_types = new Dictionary<uint, Type> ();

		public RegistrationMap (IntPtr map)
		{
			if (map == IntPtr.Zero) {
				assemblies = new string [0];
				return;
			}
			IntPtr names = Marshal.ReadIntPtr (map, 0);
			IntPtr rows = Marshal.ReadIntPtr (map, 8);
			int assemblyCount = Math.Max (0, Marshal.ReadInt32 (map, 56));
			int classCount = Math.Max (0, Marshal.ReadInt32 (map, 60));
			assemblies = new string [assemblyCount];
			for (int i = 0; i < assemblyCount; i++)
				assemblies [i] = Utf8.FromNative (Marshal.ReadIntPtr (names, i * IntPtr.Size));
			for (int i = 0; i < classCount; i++) {
				IntPtr row = rows + i * 16;
				IntPtr cls = Marshal.ReadIntPtr (row, 0);
				uint type = (uint) Marshal.ReadInt32 (row, 8);
				uint flags = (uint) Marshal.ReadInt32 (row, 12);
				if (cls == IntPtr.Zero)
					continue;  // a class the running system lacks
				class_types [cls] = type;
				// Rows are sorted by class pointer, so "first" would depend on where the linker put
				// each class; of several classes of one type, the one the others derive from wins.
				// (Inline, not a helper method: the binding's method rows are fixed.)
				IntPtr chosen;
				bool replace = !type_classes.TryGetValue (type, out chosen);
				for (IntPtr super = replace ? IntPtr.Zero : Libobjc.class_getSuperclass (chosen); super != IntPtr.Zero && !replace; super = Libobjc.class_getSuperclass (super))
					replace = super == cls;
				if (replace)
					type_classes [type] = cls;
				flags_by_type [type] = flags;
			}
		}

		public IReadOnlyList<string> Assemblies => assemblies;

		public int IndexOfAssembly (Assembly assembly)
		{
			return Array.IndexOf (assemblies, assembly.GetName ().Name);
		}

		// The token reference of a type of one of the listed assemblies, or 0.
		public uint TokenOf (Type type)
		{
			int index = IndexOfAssembly (type.Assembly);
			if (index < 0 || index > 0x7f)
				return 0;
			return (uint) ((type.MetadataToken & 0xffffff) << 8) | (uint) (index << 1);
		}

		// The managed type of a class-map row, or null when the class has no row.
		public Type TypeOfClass (IntPtr cls)
		{
			uint token;
			return class_types.TryGetValue (cls, out token) ? ResolveType (token) : null;
		}

		public IntPtr ClassOfType (Type type)
		{
			IntPtr cls;
			uint token = TokenOf (type);
			return token != 0 && type_classes.TryGetValue (token, out cls) ? cls : IntPtr.Zero;
		}

		public Type ResolveType (uint token)
		{
			lock (resolved_types) {
				Type type;
				if (!resolved_types.TryGetValue (token, out type)) {
					type = (Type) Resolve (token, TypeDefTable, (module, metadataToken) => module.ResolveType (metadataToken));
					resolved_types [token] = type;
				}
				return type;
			}
		}

		public MethodBase ResolveMethod (uint token)
		{
			return (MethodBase) Resolve (token, MethodDefTable, (module, metadataToken) => module.ResolveMethod (metadataToken));
		}

		object Resolve (uint token, int table, Func<Module, int, object> resolve)
		{
			if ((token & 1) != 0)
				throw new RuntimeException (RuntimeErrorCode.LongTokenReference,
					$"The token reference 0x{token:x} is in the long form, which the registration table does not carry.");
			int index = (int) ((token >> 1) & 0x7f);
			int row = (int) (token >> 8);
			if (index >= assemblies.Length)
				throw new RuntimeException (RuntimeErrorCode.AssemblyIndexOutOfRange,
					$"The token reference 0x{token:x} names assembly {index}, but the registration table lists {assemblies.Length}.");
			Assembly assembly = FindAssembly (assemblies [index]);
			try {
				return resolve (assembly.ManifestModule, table | row);
			} catch (ArgumentException e) {
				throw new RuntimeException (RuntimeErrorCode.TokenRowNotFound,
					$"The token reference 0x{token:x} names row 0x{row:x} of '{assemblies [index]}', which has no such row.", e);
			}
		}

		public static Assembly FindAssembly (string name)
		{
			foreach (var loaded in AppDomain.CurrentDomain.GetAssemblies ())
				if (loaded.GetName ().Name == name)
					return loaded;
			try {
				return Assembly.Load (name);
			} catch (Exception e) when (e is System.IO.IOException || e is BadImageFormatException || e is ArgumentException) {
				throw new RuntimeException (RuntimeErrorCode.AssemblyNotFound,
					$"The assembly '{name}' of the registration table could not be loaded.", e);
			}
		}
	}
}
