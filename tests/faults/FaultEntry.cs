// An entry assembly that fails as its arguments ask, for the launcher's fault tests. It writes
// "fault entry: started" first, so a test can tell a failure inside Main from one before it.
//   throw        throws an InvalidOperationException out of Main
//   exit=N       Main returns N
//   binding      starts the platform binding (needs PlatformBinding.dll)
//   write=N      writes N lines to standard output and N to standard error
using System;
using System.Runtime.CompilerServices;

static class FaultEntry
{
	// Its own method: a missing binding then fails here, after Main has started.
	[MethodImpl (MethodImplOptions.NoInlining)]
	static void StartBinding ()
	{
		Kestavo.Bridging.Runtime.Initialize ();
		Console.WriteLine ("fault entry: binding started");
	}

	static void Write (int lines)
	{
		for (int i = 0; i < lines; i++) {
			Console.Out.WriteLine ("fault entry: output line " + i);
			Console.Error.WriteLine ("fault entry: error line " + i);
		}
		Console.Out.Flush ();
		Console.Error.Flush ();
	}

	static int Main (string [] args)
	{
		Console.WriteLine ("fault entry: started");
		int status = 0;
		foreach (string arg in args) {
			if (arg == "throw")
				throw new InvalidOperationException ("the fault entry throws as asked");
			if (arg == "binding")
				StartBinding ();
			else if (arg.StartsWith ("exit="))
				status = int.Parse (arg.Substring (5));
			else if (arg.StartsWith ("write="))
				Write (int.Parse (arg.Substring (6)));
		}
		Console.WriteLine ("fault entry: returning " + status);
		return status;
	}
}
