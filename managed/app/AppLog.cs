using System;

namespace Kestavo {
	// The application's diagnostics: one line each on standard output, written at once so that
	// nothing is lost when the application object ends the process.
	public static class AppLog {
		public static void Line (string text)
		{
			Console.Out.WriteLine (text);
			Console.Out.Flush ();
		}

		public static void Error (string text)
		{
			Console.Error.WriteLine ("Kestavo: error: " + text);
			Console.Error.Flush ();
		}
	}
}
