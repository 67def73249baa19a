using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;

namespace Kestavo.Layout {
	// Loads built assemblies with reflection and checks that every token of the registration
	// table and of the exported-method list names what it should.
	//   AssemblyTokenCheck --table FILE --methods FILE --signatures FILE --assembly PATH...
	static class AssemblyTokenCheck {
		static readonly List<string> failures = new List<string> ();

		static int Main (string [] args)
		{
			string tablePath = null, methodsPath = null, signaturesPath = null;
			var assemblyPaths = new List<string> ();
			for (int i = 0; i + 1 < args.Length; i += 2) {
				switch (args [i]) {
				case "--table": tablePath = args [i + 1]; break;
				case "--methods": methodsPath = args [i + 1]; break;
				case "--signatures": signaturesPath = args [i + 1]; break;
				case "--assembly": assemblyPaths.Add (args [i + 1]); break;
				default: Console.Error.WriteLine ("unknown option " + args [i]); return 2;
				}
			}
			try {
				var table = RegistrationTable.Read (tablePath);
				var methods = ExportedMethodList.Read (methodsPath);
				var signatures = ExpectedSignature.Read (signaturesPath);
				var assemblies = assemblyPaths.Select (p => Assembly.LoadFrom (Path.GetFullPath (p))).ToDictionary (a => a.GetName ().Name);
				foreach (var assembly in assemblies.Values)
					LoadEveryType (assembly);
				var check = new Checker (table, assemblies);
				int classes = check.ClassRows ();
				int protocols = check.ProtocolWrappers ();
				int exported = check.ExportedMethods (methods, signatures);
				foreach (string f in failures)
					Console.Error.WriteLine ("FAIL: " + f);
				Console.WriteLine ("checked {0} class rows, {1} protocol-wrapper entries, {2} exported methods: {3} failures",
					classes, protocols, exported, failures.Count);
				return failures.Count == 0 ? 0 : 1;
			} catch (LayoutException e) {
				Console.Error.WriteLine ("FAIL: " + e.Message);
				return 1;
			}
		}

		// The runtime's loader must accept every type the layout wrote.
		static void LoadEveryType (Assembly assembly)
		{
			try {
				assembly.GetTypes ();
			} catch (ReflectionTypeLoadException e) {
				foreach (var loaderException in e.LoaderExceptions)
					Fail ("{0}: {1}", assembly.GetName ().Name, loaderException.Message);
			}
		}

		public static void Fail (string format, params object [] args)
		{
			failures.Add (string.Format (format, args));
		}

		sealed class Checker {
			readonly RegistrationTable table;
			readonly Dictionary<string, Assembly> assemblies;
			readonly Dictionary<string, Type> classesByName = new Dictionary<string, Type> ();

			public Checker (RegistrationTable table, Dictionary<string, Assembly> assemblies)
			{
				this.table = table;
				this.assemblies = assemblies;
			}

			Module ModuleOf (TokenReference token, string location)
			{
				string name = table.AssemblyName (token, location);
				Assembly assembly;
				if (!assemblies.TryGetValue (name, out assembly))
					throw new LayoutException (location + ": assembly " + name + " was not given");
				return assembly.ManifestModule;
			}

			Type TypeAt (TokenReference token, string location)
			{
				try {
					return ModuleOf (token, location).ResolveType (0x02000000 | token.Row);
				} catch (ArgumentException) {
					Fail ("{0}: {1} is no TypeDef row", location, token);
					return null;
				}
			}

			public int ClassRows ()
			{
				var seen = new Dictionary<Type, int> ();
				foreach (var row in table.Classes) {
					var type = TypeAt (row.Type, row.Location);
					if (type == null)
						continue;
					string registered = Attributes.RegisteredName (type);
					if (type.IsInterface || registered != row.ObjCName)
						Fail ("{0}: TypeDef row 0x{1:x} is {2}, registered as '{3}', not a class registered as '{4}'",
							row.Location, row.Type.Row, type.FullName, registered, row.ObjCName);
					int other;
					if (seen.TryGetValue (type, out other))
						Fail ("{0}: {1} is also named by class map row {2}", row.Location, type.FullName, other);
					seen [type] = row.Row;
					classesByName [row.ObjCName] = type;
				}
				return table.Classes.Count;
			}

			public int ProtocolWrappers ()
			{
				foreach (var entry in table.ProtocolWrappers) {
					var protocol = TypeAt (entry.Protocol, entry.Location);
					var wrapper = TypeAt (entry.Wrapper, entry.Location);
					if (protocol == null || wrapper == null)
						continue;
					var declared = Attributes.ProtocolWrapperType (protocol);
					if (!protocol.IsInterface || declared == null)
						Fail ("{0}: TypeDef row 0x{1:x} is {2}, not a protocol interface with a wrapper type", entry.Location, entry.Protocol.Row, protocol.FullName);
					else if (declared != wrapper || wrapper.IsInterface || !protocol.IsAssignableFrom (wrapper))
						Fail ("{0}: TypeDef row 0x{1:x} is {2}, not {3}'s wrapper {4}", entry.Location, entry.Wrapper.Row, wrapper.FullName, protocol.FullName, declared);
				}
				return table.ProtocolWrappers.Count;
			}

			public int ExportedMethods (List<ExportedMethodRow> rows, Dictionary<string, ExpectedSignature> signatures)
			{
				foreach (var row in rows) {
					MethodBase method;
					try {
						method = ModuleOf (row.Method, row.Location).ResolveMethod (0x06000000 | row.Method.Row);
					} catch (ArgumentException) {
						Fail ("{0}: {1} is no MethodDef row", row.Location, row.Method);
						continue;
					}
					Type owner;
					if (!classesByName.TryGetValue (row.ObjCClass, out owner)) {
						Fail ("{0}: the class map has no row for '{1}'", row.Location, row.ObjCClass);
						continue;
					}
					if (!method.DeclaringType.IsAssignableFrom (owner))
						Fail ("{0}: row 0x{1:x} is {2}.{3}, which {4} does not inherit", row.Location, row.Method.Row, method.DeclaringType.FullName, method.Name, owner.FullName);
					if (!Attributes.Answers (method, row.Selector))
						Fail ("{0}: row 0x{1:x} is {2}.{3}, exported as '{4}', not '{5}'", row.Location, row.Method.Row, method.DeclaringType.FullName, method.Name, Attributes.Selector (method), row.Selector);
					ExpectedSignature expected;
					if (!signatures.TryGetValue (row.Selector, out expected))
						Fail ("{0}: no expected signature for '{1}'", row.Location, row.Selector);
					else
						expected.Check (method, row.Location);
				}
				return rows.Count;
			}
		}
	}
}
