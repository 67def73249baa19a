using System;

using AppKit;
using Kestavo;

namespace StartupBench {
	// Starts the application the way an application does: the bridge, the shared application
	// with an AppDelegate, and the run loop. The delegate ends the process at launch completion.
	// Compiled first, so that this one-method type may take the free TypeDef row 2.
	static class Program {
		static int Main (string [] args)
		{
			Kestavo.Bridging.Runtime.Initialize ();
			NSApplication application = NSApplication.SharedApplication;
			application.Delegate = new AppDelegate ();
			application.Run ();
			return 1;  // the delegate exits before the run loop could return
		}
	}
}
