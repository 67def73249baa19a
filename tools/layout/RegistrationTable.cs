using System;
using System.Collections.Generic;

namespace Kestavo.Layout {
	sealed class ClassRow {
		public int Row;
		public string ObjCName;
		public TokenReference Type;
		public uint Flags;
		public string Location;
	}

	sealed class ProtocolWrapperRow {
		public int Entry;
		public TokenReference Protocol;
		public TokenReference Wrapper;
		public string Location;
	}

	// The registration table as the build reads it from registration_table.def.
	sealed class RegistrationTable {
		public readonly List<string> Assemblies = new List<string> ();
		public readonly List<ClassRow> Classes = new List<ClassRow> ();
		public readonly List<ProtocolWrapperRow> ProtocolWrappers = new List<ProtocolWrapperRow> ();

		public static RegistrationTable Read (string path)
		{
			var table = new RegistrationTable ();
			var entries = DefinitionFile.Read (path, "REGISTRATION_ASSEMBLY", "REGISTRATION_CLASS",
				"REGISTRATION_APPLICATION_CLASS", "REGISTRATION_PROTOCOL_WRAPPER");
			foreach (var e in entries) {
				switch (e.Macro) {
				case "REGISTRATION_ASSEMBLY":
					e.ExpectArgumentCount (2);
					if (e.Number (0) != table.Assemblies.Count)
						throw e.Error ("assembly indexes must run from 0 without gaps");
					table.Assemblies.Add (e.Text (1));
					break;
				case "REGISTRATION_PROTOCOL_WRAPPER":
					e.ExpectArgumentCount (3);
					table.ProtocolWrappers.Add (new ProtocolWrapperRow {
						Entry = (int) e.Number (0), Protocol = e.Token (1), Wrapper = e.Token (2), Location = e.Location });
					break;
				default:
					e.ExpectArgumentCount (4);
					table.Classes.Add (new ClassRow {
						Row = (int) e.Number (0), ObjCName = e.Text (1), Type = e.Token (2), Flags = e.Number (3), Location = e.Location });
					break;
				}
			}
			if (table.Assemblies.Count == 0)
				throw new LayoutException (path + ": the table names no assembly");
			return table;
		}

		public int IndexOfAssembly (string name)
		{
			return Assemblies.IndexOf (name);
		}

		public string AssemblyName (TokenReference token, string location)
		{
			if (token.AssemblyIndex >= Assemblies.Count)
				throw new LayoutException (string.Format ("{0}: token {1} names assembly index {2}, but the table has {3} assemblies",
					location, token, token.AssemblyIndex, Assemblies.Count));
			return Assemblies [token.AssemblyIndex];
		}
	}
}
