using System;

using Foundation;
using ObjCRuntime;

namespace Kestavo {
	// Hears launch completion and termination from the application object. Its methods fill
	// MethodDef rows 0xe to 0x10 with no row to spare, so it has no handle constructor.
	[Register ("AppDelegate")]
	public class AppDelegate : NSObject {
		[Export ("init")]
		public AppDelegate () : base ()
		{
			Console.WriteLine ("AppDelegate: init");
		}

		[Export ("applicationDidFinishLaunching:")]
		public void DidFinishLaunching (NSNotification notification)
		{
			Console.WriteLine ("AppDelegate: applicationDidFinishLaunching:");
		}

		[Export ("applicationWillTerminate:")]
		public void WillTerminate (NSNotification notification)
		{
			Console.WriteLine ("AppDelegate: applicationWillTerminate:");
		}
	}
}
