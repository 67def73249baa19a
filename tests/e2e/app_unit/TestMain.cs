using System;
using System.Collections.Generic;

namespace Kestavo.Tests {
	// Runs one group of checks: AppUnitTests.exe <group>. Exit 0 when all pass, 1 on a failure,
	// 2 for an unknown group.
	static class TestMain {
		static readonly Dictionary<string, Action<Check>> groups = new Dictionary<string, Action<Check>> {
			{ "policy_schemes", PolicyTests.Schemes },
			{ "policy_inside", PolicyTests.Inside },
			{ "policy_escapes", PolicyTests.Escapes },
			{ "policy_symlinks", PolicyTests.Symlinks },
			{ "policy_malformed", PolicyTests.Malformed },
			{ "policy_readings", PolicyTests.Readings },
			{ "urls_of_paths", PolicyTests.UrlsOfPaths },
			{ "policy_new_windows", PolicyTests.NewWindows },
			{ "policy_construction", PolicyTests.Construction },
			{ "options", AppTests.Options },
			{ "line_starts", AppTests.LineStarts },
			{ "log_lines", LogTests.Lines },
		};

		static int Main (string [] args)
		{
			Action<Check> group;
			if (args.Length != 1 || !groups.TryGetValue (args [0], out group)) {
				Console.Error.WriteLine ("usage: AppUnitTests.exe <group>; groups: " + string.Join (", ", groups.Keys));
				return 2;
			}
			var check = new Check ();
			group (check);
			return check.Report (args [0]);
		}
	}
}
