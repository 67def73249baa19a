using System;
using System.Collections.Generic;

namespace Kestavo.Layout {
	sealed class ExportedMethodRow {
		public string ObjCClass;
		public string Selector;
		public string TypeEncoding;
		public TokenReference Method;
		public string Location;
	}

	// The exported methods of the application classes, read from exported_methods.def.
	static class ExportedMethodList {
		public static List<ExportedMethodRow> Read (string path)
		{
			var rows = new List<ExportedMethodRow> ();
			foreach (var e in DefinitionFile.Read (path, "EXPORTED_METHOD")) {
				e.ExpectArgumentCount (5);
				rows.Add (new ExportedMethodRow {
					ObjCClass = e.Text (0), Selector = e.Text (1), TypeEncoding = e.Text (2),
					Method = e.Token (4), Location = e.Location });
			}
			return rows;
		}
	}
}
