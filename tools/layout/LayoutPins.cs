using System;
using System.Collections.Generic;
using System.Linq;
using Mono.Cecil;

namespace Kestavo.Layout {
	// The rows the registration table fixes in one assembly: types and methods with the reason for each.
	sealed class LayoutPins {
		public readonly Dictionary<TypeDefinition, int> TypeRows = new Dictionary<TypeDefinition, int> ();
		public readonly Dictionary<MethodDefinition, int> MethodRows = new Dictionary<MethodDefinition, int> ();
		readonly Dictionary<int, string> typeRowOwners = new Dictionary<int, string> ();
		readonly Dictionary<int, string> methodRowOwners = new Dictionary<int, string> ();

		public void PinType (TypeDefinition type, int row, string reason)
		{
			Pin (TypeRows, typeRowOwners, type, type.FullName, row, reason, "TypeDef");
		}

		public void PinMethod (MethodDefinition method, int row, string reason)
		{
			Pin (MethodRows, methodRowOwners, method, method.FullName, row, reason, "MethodDef");
		}

		static void Pin<T> (Dictionary<T, int> rows, Dictionary<int, string> owners, T item, string name, int row, string reason, string table)
		{
			int existing;
			if (rows.TryGetValue (item, out existing)) {
				if (existing != row)
					throw new LayoutException (string.Format ("{0}: {1} is already placed at {2} row 0x{3:x}, cannot also be at row 0x{4:x}",
						reason, name, table, existing, row));
				return;
			}
			string owner;
			if (owners.TryGetValue (row, out owner) && owner != name)
				throw new LayoutException (string.Format ("{0}: {1} row 0x{2:x} is wanted by both {3} and {4}", reason, table, row, owner, name));
			rows [item] = row;
			owners [row] = name;
		}
	}

	// Finds, in the assembly being laid out, the type or method that each table entry names.
	sealed class PinFinder {
		readonly ModuleDefinition module;
		readonly string assemblyName;
		readonly int assemblyIndex;
		readonly RegistrationTable table;

		public PinFinder (ModuleDefinition module, RegistrationTable table)
		{
			this.module = module;
			this.table = table;
			assemblyName = module.Assembly.Name.Name;
			assemblyIndex = table.IndexOfAssembly (assemblyName);
			if (assemblyIndex < 0)
				throw new LayoutException ("the registration table names no assembly '" + assemblyName + "'");
		}

		public LayoutPins Find (IEnumerable<ExportedMethodRow> exportedMethods)
		{
			var pins = new LayoutPins ();
			PinClasses (pins);
			PinProtocols (pins);
			foreach (var row in exportedMethods)
				PinExportedMethod (pins, row);
			return pins;
		}

		bool IsHere (TokenReference token, string location)
		{
			return table.AssemblyName (token, location) == assemblyName;
		}

		void PinClasses (LayoutPins pins)
		{
			foreach (var row in table.Classes.Where (c => IsHere (c.Type, c.Location))) {
				var type = RegisteredClass (row.ObjCName);
				if (type == null)
					throw new LayoutException (string.Format ("{0}: no type in {1} is registered for the Objective-C class '{2}' (class map row {3} wants it at TypeDef row 0x{4:x})",
						row.Location, assemblyName, row.ObjCName, row.Row, row.Type.Row));
				pins.PinType (type, row.Type.Row, row.Location);
			}
		}

		TypeDefinition RegisteredClass (string objcName)
		{
			var matches = module.GetTypes ().Where (t => !t.IsInterface && ManagedAttributes.RegisteredName (t) == objcName).ToList ();
			if (matches.Count > 1)
				throw new LayoutException (string.Format ("{0} types of {1} are registered for the Objective-C class '{2}': {3}",
					matches.Count, assemblyName, objcName, string.Join (", ", matches.Select (t => t.FullName))));
			return matches.FirstOrDefault ();
		}

		// Protocol interfaces take the entries in the order of their full names.
		void PinProtocols (LayoutPins pins)
		{
			var entries = table.ProtocolWrappers.Where (p => IsHere (p.Protocol, p.Location)).ToList ();
			foreach (var p in entries)
				if (!IsHere (p.Wrapper, p.Location))
					throw new LayoutException (p.Location + ": a protocol and its wrapper must be in the same assembly");
			var protocols = module.GetTypes ().Where (t => ManagedAttributes.ProtocolWrapperType (t) != null)
				.OrderBy (t => t.FullName, StringComparer.Ordinal).ToList ();
			if (protocols.Count != entries.Count)
				throw new LayoutException (string.Format ("the protocol-wrapper map has {0} entries for {1}, but it defines {2} protocol interfaces with a wrapper type: {3}",
					entries.Count, assemblyName, protocols.Count, string.Join (", ", protocols.Select (t => t.FullName))));
			for (int i = 0; i < entries.Count; i++) {
				var wrapper = ManagedAttributes.ProtocolWrapperType (protocols [i]).Resolve ();
				if (wrapper == null || wrapper.Module != module)
					throw new LayoutException (string.Format ("the wrapper type of {0} is not defined in {1}", protocols [i].FullName, assemblyName));
				if (wrapper.IsInterface)
					throw new LayoutException (string.Format ("the wrapper type of {0} is an interface", protocols [i].FullName));
				pins.PinType (protocols [i], entries [i].Protocol.Row, entries [i].Location);
				pins.PinType (wrapper, entries [i].Wrapper.Row, entries [i].Location);
			}
		}

		void PinExportedMethod (LayoutPins pins, ExportedMethodRow row)
		{
			var method = ExportedMethodResolver.Resolve (module, row, assemblyName, IsHere (row.Method, row.Location));
			if (method == null)
				return;
			string mismatch = TypeEncoding.Mismatch (method, row.Selector, row.TypeEncoding);
			if (mismatch != null)
				throw new LayoutException (string.Format ("{0}: {1} answers '{2}' ({3}) but {4}", row.Location, method.FullName, row.Selector, row.TypeEncoding, mismatch));
			string owner = method.Module.Assembly.Name.Name;
			string wanted = table.AssemblyName (row.Method, row.Location);
			if (owner != wanted)
				throw new LayoutException (string.Format ("{0}: '{1}' of {2} is answered by {3} in {4}, but token {5} names {6}",
					row.Location, row.Selector, row.ObjCClass, method.FullName, owner, row.Method, wanted));
			if (method.Module == module)
				pins.PinMethod (method, row.Method.Row, row.Location);
			else if (method.MetadataToken.RID != row.Method.Row)
				throw new LayoutException (string.Format ("{0}: {1} is MethodDef row 0x{2:x} of {3}, but token {4} names row 0x{5:x}",
					row.Location, method.FullName, method.MetadataToken.RID, owner, row.Method, row.Method.Row));
		}
	}
}
