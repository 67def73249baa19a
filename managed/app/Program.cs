using System;

namespace Kestavo {
	static class Program {
		static int Main (string [] args)
		{
			Console.WriteLine ("Kestavo: Main");
			ObjCRuntime.Runtime.Initialize ();
			return 0;
		}
	}
}
