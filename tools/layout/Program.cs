using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using Mono.Cecil;

namespace Kestavo.Layout {
	// Rewrites a compiled assembly so that the TypeDef and MethodDef rows named by the registration
	// table and the exported-method list hold the types and methods they name.
	//   kestavo-layout --table registration_table.def --methods exported_methods.def
	//                  --input compiled.dll --output laid-out.dll [--search-dir dir]...
	static class Program {
		static int Main (string [] args)
		{
			try {
				var options = Options.Parse (args);
				Run (options);
				return 0;
			} catch (LayoutException e) {
				Console.Error.WriteLine ("kestavo-layout: error: " + e.Message);
				return 1;
			} catch (Exception e) {
				Console.Error.WriteLine ("kestavo-layout: internal error: " + e);
				return 2;
			}
		}

		static void Run (Options options)
		{
			var table = RegistrationTable.Read (options.Table);
			var exported = ExportedMethodList.Read (options.Methods);
			var module = Read (options.Input, options.SearchDirs);
			string name = module.Assembly.Name.Name;

			var pins = new PinFinder (module, table).Find (exported);
			var fillers = new Fillers (module);
			TypeOrder.Arrange (module, pins.TypeRows, fillers);
			MethodOrder.Arrange (module, pins.MethodRows, fillers);
			var typeNames = pins.TypeRows.ToDictionary (p => p.Value, p => p.Key.FullName);
			var methodNames = pins.MethodRows.ToDictionary (p => p.Value, p => p.Key.FullName);

			string directory = Path.GetDirectoryName (Path.GetFullPath (options.Output));
			Directory.CreateDirectory (directory);
			module.Write (options.Output);
			Verify (Read (options.Output, options.SearchDirs), typeNames, methodNames);
			Console.WriteLine ("kestavo-layout: {0}: {1} types and {2} methods placed, {3} filler types and {4} filler methods added",
				name, typeNames.Count, methodNames.Count, fillers.Types.Count, fillers.MethodCount);
		}

		// Reads the written assembly back: every pinned row must hold what was planned.
		static void Verify (ModuleDefinition written, Dictionary<int, string> types, Dictionary<int, string> methods)
		{
			foreach (var entry in types) {
				var type = written.LookupToken (new MetadataToken (TokenType.TypeDef, (uint) entry.Key)) as TypeDefinition;
				if (type == null || type.FullName != entry.Value)
					throw new LayoutException (string.Format ("written TypeDef row 0x{0:x} holds {1}, not {2}", entry.Key, type == null ? "nothing" : type.FullName, entry.Value));
			}
			foreach (var entry in methods) {
				var method = written.LookupToken (new MetadataToken (TokenType.Method, (uint) entry.Key)) as MethodDefinition;
				if (method == null || method.FullName != entry.Value)
					throw new LayoutException (string.Format ("written MethodDef row 0x{0:x} holds {1}, not {2}", entry.Key, method == null ? "nothing" : method.FullName, entry.Value));
			}
		}

		static ModuleDefinition Read (string path, IEnumerable<string> searchDirs)
		{
			if (!File.Exists (path))
				throw new LayoutException ("cannot read " + path);
			// The given directories come first: the input's own may hold assemblies not yet laid out.
			var resolver = new DefaultAssemblyResolver ();
			foreach (var dir in searchDirs)
				resolver.AddSearchDirectory (dir);
			resolver.AddSearchDirectory (Path.GetDirectoryName (Path.GetFullPath (path)));
			try {
				return ModuleDefinition.ReadModule (path, new ReaderParameters { AssemblyResolver = resolver });
			} catch (BadImageFormatException e) {
				throw new LayoutException (path + " is not an assembly: " + e.Message);
			}
		}

		sealed class Options {
			public string Table, Methods, Input, Output;
			public readonly List<string> SearchDirs = new List<string> ();

			public static Options Parse (string [] args)
			{
				var o = new Options ();
				for (int i = 0; i < args.Length; i++) {
					if (i + 1 >= args.Length)
						throw new LayoutException ("option " + args [i] + " needs a value");
					string value = args [++i];
					switch (args [i - 1]) {
					case "--table": o.Table = value; break;
					case "--methods": o.Methods = value; break;
					case "--input": o.Input = value; break;
					case "--output": o.Output = value; break;
					case "--search-dir": o.SearchDirs.Add (value); break;
					default: throw new LayoutException ("unknown option " + args [i - 1]);
					}
				}
				if (o.Table == null || o.Methods == null || o.Input == null || o.Output == null)
					throw new LayoutException ("usage: kestavo-layout --table FILE --methods FILE --input ASSEMBLY --output ASSEMBLY [--search-dir DIR]...");
				return o;
			}
		}
	}
}
