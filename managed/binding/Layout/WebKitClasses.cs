// The web policy delegates: the one named after the protocol and the binding's own.
using System;

using ObjCRuntime;
using Foundation;

namespace WebKit {
	[Register ("WebPolicyDelegate")]
	public class WebPolicyDelegate : NSObject {
		protected internal WebPolicyDelegate (IntPtr handle) : base (handle)
		{
		}
	}

	[Register ("WebKit_LocalPolicyDelegate")]
	public class LocalPolicyDelegate : NSObject {
		protected internal LocalPolicyDelegate (IntPtr handle) : base (handle)
		{
		}
	}
}
