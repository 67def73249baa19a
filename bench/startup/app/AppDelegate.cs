using System;
using System.Runtime.InteropServices;

using Foundation;
using Kestavo.Bridging;
using KestavoFixture;

namespace Kestavo {
	// The fixture's AppDelegate, except that launch completion ends the process at once: the
	// start-up benchmark measures the time until this method runs.
	[NativeClass ("AppDelegate")]
	public class AppDelegate : RecordingObject {
		[NativeSelector ("init")]
		public AppDelegate () : base ()
		{
			CallLog.Enter ("AppDelegate.init", this);
		}

		[NativeSelector ("applicationDidFinishLaunching:")]
		public void DidFinishLaunching (NSNotification notification)
		{
			StartupBench.ImmediateExit.Now ();
		}

		[NativeSelector ("applicationWillTerminate:")]
		public void WillTerminate (NSNotification notification)
		{
			CallLog.Enter ("AppDelegate.applicationWillTerminate:", this, notification);
		}
	}
}

namespace StartupBench {
	static class ImmediateExit {
		[DllImport ("libc", EntryPoint = "_exit")]
		static extern void exit_now (int status);

		// Ends the process with status 0 without running managed or native shutdown.
		public static void Now ()
		{
			exit_now (0);
		}
	}
}
